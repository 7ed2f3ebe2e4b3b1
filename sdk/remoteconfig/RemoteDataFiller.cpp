/*
 * Writes configuration values into the fields of a data object, driven by the table from its
 * Fields(). FillFromDefaults takes them from a map, and FillFromRemote reads them through the
 * facade by handing a reader to Fill. A field's type tag selects the typed read, whose result goes
 * to the field's Assign. Errors are handled per field: one that fails is logged and the others are
 * still filled.
 */
#include "sdk/remoteconfig/RemoteDataFiller.h"

#include <exception>
#include <stdexcept>

#include "sdk/core/Brisvane.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/StringFormat.h"

namespace brisvane {

// errorFormat takes the class name as {0}, the field's Name (not its Key) as {1} and the exception
// text as {2}.
void RemoteDataFiller::Fill(IRemoteConfigData& data, const Reader& read, const char* errorFormat) {
  const std::string className = data.ClassName();
  for (const RemoteField& field : data.Fields()) {
    try {
      field.Assign(read(field));
    } catch (const std::exception& e) {
      Brisvane::Logger().LogError(StringFormat(errorFormat, {className, field.Name, e.what()}));
    }
  }
}

namespace {
[[noreturn]] void NoEnumValue(const RemoteField& field, const std::string& text) {
  throw std::invalid_argument("Requested value '" + text + "' was not found in " + (field.Enum ? field.Enum->Name : "the enumeration"));
}
}  // namespace

void RemoteDataFiller::FillFromDefaults(IRemoteConfigData& data, const KeyValueMap& defaults) {
  const std::string className = data.ClassName();
  const std::string format = "Error during {0} update on field {1}: {2}";
  for (const RemoteField& field : data.Fields()) {
    auto it = defaults.find(field.Key);
    // A key absent from the map leaves the member's current value, with no log line.
    if (it == defaults.end()) continue;
    const ConfigValue& value = it->second;
    try {
      switch (field.Type) {
        case RemoteFieldType::Text: field.Assign(value.StringValue()); break;
        case RemoteFieldType::Int32: field.Assign(value.IntValue()); break;
        case RemoteFieldType::Int64: field.Assign(value.LongValue()); break;
        case RemoteFieldType::Bool: field.Assign(value.BoolValue()); break;
        case RemoteFieldType::Float: field.Assign(value.FloatValue()); break;
        case RemoteFieldType::Double: field.Assign(value.DoubleValue()); break;
        case RemoteFieldType::Enumeration: {
          // A missing EnumInfo counts as a failed parse; the throw that follows lands in the catch
          // below, and the field keeps its value.
          auto parsed = field.Enum ? value.GetEnum(*field.Enum) : std::nullopt;
          if (!parsed) NoEnumValue(field, value.StringValue());
          field.Assign(*parsed);
          break;
        }
      }
    } catch (const std::exception& e) {
      Brisvane::Logger().LogError(StringFormat(format, {className, field.Name, e.what()}));
    }
  }
}

void RemoteDataFiller::FillFromRemote(IRemoteConfigData& data, IRemoteConfig& rc) {
  Fill(
      data,
      [&rc](const RemoteField& field) -> RemoteFieldValue {
        switch (field.Type) {
          case RemoteFieldType::Text: return rc.GetString(field.Key);
          case RemoteFieldType::Int32: return rc.GetInt(field.Key);
          case RemoteFieldType::Int64: return rc.GetLong(field.Key);
          case RemoteFieldType::Bool: return rc.GetBool(field.Key);
          case RemoteFieldType::Float: return rc.GetFloat(field.Key);
          case RemoteFieldType::Double: return rc.GetDouble(field.Key);
          case RemoteFieldType::Enumeration: {
            // This GetEnum returns nothing for an unknown text, where GetEnumOrZero would silently
            // store zero.
            auto parsed = field.Enum ? rc.GetEnum(field.Key, *field.Enum) : std::nullopt;
            if (!parsed) NoEnumValue(field, rc.GetString(field.Key));
            return *parsed;
          }
        }
        // Only a Type outside the enumerators gets here; Fill catches the exception and logs it.
        throw std::logic_error("unknown field type");
      },
      "Error during {0} update  on field {1}: {2}");
}

}  // namespace brisvane

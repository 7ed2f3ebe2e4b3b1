/*
 * Hex strings of the form #RRGGBB that a caller can hand to Logger::Log as its colour, where the
 * string is pasted unchanged into the line's colour tag.
 */
#pragma once
// Colour names for coloured log lines.
namespace brisvane::LogColor {

inline constexpr const char* Red = "#FF0000";
inline constexpr const char* Black = "#000000";
inline constexpr const char* Blue = "#0000FF";
inline constexpr const char* Green = "#00FF00";
inline constexpr const char* Cyan = "#00FFFF";
inline constexpr const char* Gray = "#808080";
inline constexpr const char* Magenta = "#FF00FF";
inline constexpr const char* White = "#FFFFFF";
inline constexpr const char* Yellow = "#FFEB04";

}  // namespace brisvane::LogColor

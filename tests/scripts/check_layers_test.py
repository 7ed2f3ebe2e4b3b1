#!/usr/bin/env python3
"""The layer check on small trees: what it must refuse, and that a tree by the rules passes."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")


def run_on(files):
    """Runs the check on a tree of {path: text}; returns (exit status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


BASE = {
    "engine/scene/GameObject.h": "#pragma once\n",
    "game/common/GameState.h": '#include "engine/scene/GameObject.h"\n',
    "game/hud/UIManager.h": '#include "game/common/GameState.h"\n',
}


class CheckLayers(unittest.TestCase):
    def test_a_tree_by_the_rules_is_clean(self):
        status, out = run_on(BASE)
        self.assertEqual(status, 0, out)
        self.assertIn("layers clean", out)

    def test_what_breaks_the_layers_fails_the_check(self):
        cases = [
            ("an include into an unranked game folder",
             {"game/gizmos/Gizmo.h": "#pragma once\n", "game/hud/Panel.h": '#include "game/gizmos/Gizmo.h"\n'},
             "game/gizmos is not ranked"),
            ("an unranked game folder on its own",
             {"game/gizmos/Gizmo.h": "#pragma once\n"}, "game/gizmos is not ranked"),
            ("sources in a top-level folder that is no layer",
             {"tools/Tool.cpp": '#include "game/hud/UIManager.h"\n'}, "tools/ holds sources but is no known layer"),
            ("a lower game folder including a higher one",
             {"game/common/Bad.h": '#include "game/hud/UIManager.h"\n'}, "includes the higher game/hud"),
            ("the engine including the game",
             {"engine/scene/Bad.h": '#include "game/common/GameState.h"\n'}, "engine/scene includes game/common"),
        ]
        for name, extra, said in cases:
            with self.subTest(name):
                status, out = run_on({**BASE, **extra})
                self.assertEqual(status, 1, out)
                self.assertIn(said, out)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""tools/man_page_split.py on a small source: each language's lines, the Japanese break points
and run-ons, and the lines that must stay as written."""
import os
import subprocess
import sys
import tempfile
import unittest

SPLIT = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "man_page_split.py")

SOURCE = r""".\" en
.TH T 1 2026-01-01 "T 1" "User Commands"
.SH NAME
t \- a tool
.\" ja
.TH T 1 2026-01-01 "T 1" "ユーザーコマンド"
.SH 名前
t \- 道具です
.\" all
.SH X
.\" en
Press
.B Compute
(計算).
.\" ja
計算キーを押すと
「計算」が働きます。
.B LANG
は
.RB （ ja ）
です。
.TP
.B 見出し
本文です。
.nf
【結果】
手数料:2000
.fi
.\" all
"""

ENGLISH = r""".TH T 1 2026-01-01 "T 1" "User Commands"
.SH NAME
t \- a tool
.SH X
Press
.B Compute
(計\:算).
"""

JAPANESE = r""".TH T 1 2026-01-01 "T 1" "ユーザーコマンド"
.ds AD l
.ad l
.nr HY 0
.nh
.SH 名前
t \- 道具です
.SH X
計\:算\:キー\:を\:押\:す\:と\:\c
「計\:算」\:が\:働\:き\:ま\:す。
.B LANG
は\:\c
.RB （ ja ）\:\c
で\:す。
.TP
.B 見\:出\:し
本\:文\:で\:す。
.nf
【結\:果】
手\:数\:料:2000
.fi
"""


def split(language):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "t.1.in")
        page = os.path.join(folder, "t.1")
        with open(source, "w", encoding="utf-8") as f:
            f.write(SOURCE)
        subprocess.run([sys.executable, SPLIT, source, language, page], check=True)
        with open(page, encoding="utf-8") as f:
            return f.read()


class ManPageSplitTest(unittest.TestCase):
    def test_each_language_gets_its_lines_and_the_shared_ones(self):
        self.assertEqual(split("en"), ENGLISH)
        self.assertEqual(split("ja"), JAPANESE)

    def test_an_unknown_language_fails(self):
        with self.assertRaises(subprocess.CalledProcessError):
            split("de")


if __name__ == "__main__":
    unittest.main()

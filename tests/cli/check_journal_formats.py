#!/usr/bin/env python3
"""tesuro-journal's JSON Lines against its schema, and its CSV rows against the JSON.

Usage: check_journal_formats.py TESURO_JOURNAL SCHEMA
Fills a fresh journal with every kind of entry and account, then runs each reporting command
in JSON and CSV: every JSON line must follow the schema, and each CSV row must hold the JSON
record's values (its lists left out) under the same keys.
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

JOURNAL, SCHEMA = sys.argv[1], sys.argv[2]

ENTRIES = [
    ["account", "add", "特定", "--kind", "withholding"],
    ["account", "add", "一般", "--kind", "general", "--plan", "100000:99;*:275"],
    ["account", "add", "NISA", "--kind", "nisa"],
    ["buy", "特定", "7203", "5000", "800", "--date", "2024-04-01", "--name", "トヨタ"],
    ["buy", "特定", "7203", "2000", "850", "--date", "2024-05-01"],
    ["sell", "特定", "7203", "3000", "900", "--date", "2024-06-03"],
    ["buy", "一般", "1306", "3", "2400.5", "--date", "2023-06-01"],
    ["sell", "一般", "1306", "3", "2000", "--date", "2023-07-03", "--memo", "損切り, \"a\""],
    ["buy", "NISA", "9984", "300", "8000", "--date", "2024-04-01"],
    ["sell", "NISA", "9984", "100", "9000", "--date", "2024-10-01"],
    ["split", "一般", "1306", "1:10", "--date", "2024-01-04"],
    ["dividend", "特定", "7203", "10000", "--date", "2024-09-30"],
    ["price", "set", "7203", "812.5", "--date", "2024-12-20"],
    ["price", "set", "9984", "7000", "--date", "2024-12-20"],
]
REPORTS = [
    ["account", "list"],
    ["list"],
    ["positions"],
    ["positions", "--date", "2024-04-30"],
    ["positions", "--date", "2024-12-24"],
    ["price", "list"],
    ["yearend", "2024", "--date", "2024-12-24"],
    ["sales"],
    ["year", "2024"],
    ["year", "2023"],
    ["return", "2024", "--include", "特定"],
    ["plan", "特定", "7203", "1000", "--rate", "5", "--date", "2024-09-02"],
    ["plan", "特定", "7203", "1000", "--amount", "999999999999", "--date", "2024-09-02"],
]


def run(journal, fmt, args):
    done = subprocess.run([JOURNAL, "--journal", journal, "--format=" + fmt] + args,
                          capture_output=True)
    if done.returncode != 0:
        sys.exit(f"FAILED: {args}: {done.stderr.decode()}")
    return done.stdout.decode()


def main():
    with open(SCHEMA, encoding="utf-8") as f:
        validator = jsonschema.Draft202012Validator(json.load(f))
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        journal = os.path.join(folder, "journal.db")
        for args in ENTRIES:
            for line in run(journal, "json", args).splitlines():
                for error in validator.iter_errors(json.loads(line)):
                    print(f"{args}: {error.message}")
                    failures += 1
        for args in REPORTS:
            records = [json.loads(line) for line in run(journal, "json", args).splitlines()]
            rows = list(csv.DictReader(io.StringIO(run(journal, "csv", args))))
            # A year-end summary has keys of its own: JSON only, checked against the schema here.
            for record in [r for r in records if r.get("kind") == "summary"]:
                for error in validator.iter_errors(record):
                    print(f"{args}: {error.message}")
                    failures += 1
            records = [r for r in records if r.get("kind") != "summary"]
            if not records:
                print(f"{args}: no records")
                failures += 1
            if len(rows) != len(records):
                print(f"{args}: {len(records)} JSON records, {len(rows)} CSV rows")
                failures += 1
            for record, row in zip(records, rows):
                for error in validator.iter_errors(record):
                    print(f"{args}: {error.message}")
                    failures += 1
                flat = {k: ("" if v is None else str(v)) for k, v in record.items()
                        if not isinstance(v, list) and not (k == "movements" and v is None)}
                if flat != row:
                    print(f"{args}: CSV {row} differs from JSON {flat}")
                    failures += 1
    if failures:
        sys.exit(f"{failures} failures")
    print("tesuro-journal formats: all records follow the schema and agree")


main()

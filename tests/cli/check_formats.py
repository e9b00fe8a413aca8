#!/usr/bin/env python3
"""tesuro-calc's JSON Lines and CSV outcomes against its text reports and the JSON schema.

Usage: check_formats.py TESURO_CALC SCHEMA
For each settings file and expression: the text run (its own process, so its exit status is
known), then one JSON and one CSV run of all the expressions. Every JSON line must follow the
schema, carry the figures the report shows in the report's order, and agree with its CSV row.
Everything runs in Japanese and in English (--lang): the records are the same but for the
error message, whose code is the same.
"""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile

import jsonschema

CALC, SCHEMA = sys.argv[1], sys.argv[2]

FEES = "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000\nMAX=75000\nRATE=0.3\n[MINI]\nMIN=1000\nMAX=-1\nRATE=0.5\n"
ALL_SHOWN = "[STOCK]\nUNIT=1\nMINI=1\n[TAX]\nSA=1\nSP=1\n"
SETTINGS = {
    "built-in": None,
    "2003 all shown": FEES + ALL_SHOWN,
    "2003 mini, withholding": FEES + "[STOCK]\nUNIT=0\nMINI=1\n[TAX]\nSA=0\nSP=1\n",
    "2014 all shown": FEES + ALL_SHOWN + "[RULES]\nTAX=2014\nCTAX=10\nTICK=STD\n",
    "2014 8 %, TOPIX500": FEES + ALL_SHOWN + "[RULES]\nTAX=2014\nCTAX=8\nTICK=TOPIX500\n",
    "2014 tax-included plan, NISA without commission": FEES.replace(
        "RATE=0.3\n",
        "RATE=0.3\nBANDS=incl;50000:55;100000:99;200000:115;500000:275;1000000:535;1500000:640;"
        "30000000:1013;*:1070\n") + ALL_SHOWN + "[RULES]\nTAX=2014\nNISAFEE=0\n",
}
EXPRESSIONS = [
    b"500/1000",
    b"1234.5678/3",
    b"0/0/600/1000",
    b"500/1000/10",
    b"500/1000/0/5000",
    b"500/1000/0/99999999999",  # no price reaches it
    b"1/1/0/-100",  # no break-even
    b"3000/100/-5",  # a stop-loss under today's rules
    b"500/0/600/1000",
    b"600/0/500/1000",  # a loss
    b"500/",  # a failure
    b"500/1000/x\"\\\t\x01\xff\xc3",  # a failure echoing quotes, controls and invalid UTF-8
    b"500",  # no calculation
]

SECTION_TITLES = ("《単位株式》", "《ミニ株式》", "<Unit shares>", "<Mini shares>")
NOT_COMPUTED = ("計算できず", "Not computed")
FIGURE = re.compile(r":\s*(-?[0-9]+(?:\.[0-9]+)?)")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


LANGUAGE = ["--lang=ja"]


def run(args, settings_file):
    """The run; without a settings file its first line on standard error, which names the
    built-in rules and --rules=2014, is checked and left out."""
    command = [CALC] + LANGUAGE + (["--settings", settings_file] if settings_file else []) + args
    result = subprocess.run(command, capture_output=True, env=os.environ)
    if settings_file is None:
        notice, _, rest = result.stderr.partition(b"\n")
        check(notice.startswith(b"tesuro-calc: ") and b"2002" in notice
              and b"--rules=2014" in notice, f"the built-in rules named: {notice!r}")
        result.stderr = rest
    return result


def report_figures(lines):
    """The figures of a report's sections, in order; None for 計算できず."""
    figures = []
    in_sections = False
    for line in lines:
        in_sections = in_sections or line in SECTION_TITLES
        if in_sections:
            figures.extend([None] if line.endswith(NOT_COMPUTED) else FIGURE.findall(line))
    return figures


def json_figures(record):
    """The figures the report shows, in its order, from a JSON record."""
    figures = []
    rules = record["rules"]["tax"]
    for schedule in record["schedules"].values():
        kind = record["kind"]
        if rules == "2014" and kind == "capital_gain":
            for regime in ("taxable", "nisa"):
                if regime in schedule:
                    f = schedule[regime]
                    figures += [f["fee_buy"], f["consumption_tax_buy"], f["fee_sell"],
                                f["consumption_tax_sell"], f["purchase_cost"], f["sale_proceeds"],
                                f["gain"]]
                    if regime == "taxable":
                        figures += [f["national_tax"], f["local_tax"]]
                    figures.append(f["net_gain"])
        elif rules == "2014" and kind != "purchase_cost" and kind != "gross_proceeds":
            for regime in ("taxable", "nisa"):
                if regime in schedule:
                    f = schedule[regime]
                    figures.append(f["target_gain"])
                    figures += [f["price"], f["net_gain"]] if f["price"] is not None else [None]
                    figures.append(f["break_even"])
        elif kind in ("purchase_cost", "gross_proceeds"):
            figures += [schedule["fee"], schedule["consumption_tax"], schedule["total"]]
        elif kind == "capital_gain":
            for regime in ("declared", "withholding"):
                if regime in schedule:
                    # NISA's line shows no tax figure under the 2014 rules.
                    if regime == "declared" or rules == "2003":
                        figures.append(schedule[regime]["tax"])
                    figures.append(schedule[regime]["net_gain"])
        else:
            for regime in ("declared", "withholding"):
                if regime in schedule:
                    figures.append(schedule[regime]["price"])
    return figures


def sections(lines):
    return [line for line in lines if line in SECTION_TITLES]


# A CSV cell holds the text with each control character but CR and LF as U+FFFD.
CSV_CONTROLS = re.compile("[\x00-\x09\x0b\x0c\x0e-\x1f\x7f-\x9f]")


def csv_text(text):
    return CSV_CONTROLS.sub("\ufffd", text)


def check_run(validator, kinds, japanese_records):
    """One language's runs; returns their JSON records, each settings' list."""
    language_records = {}
    with tempfile.TemporaryDirectory() as home:
        os.environ["XDG_CONFIG_HOME"] = home  # no user's settings file takes part
        for name, ini in SETTINGS.items():
            name_records = check_settings(validator, kinds, home, name, ini)
            language_records[name] = name_records
            if japanese_records is None:
                continue
            for expression, ja, en in zip(EXPRESSIONS, japanese_records[name], name_records):
                where = f"{name}: {expression!r} in English"
                check({**ja, "error": None} == {**en, "error": None}, f"{where}: the same record")
                if "error" in ja:
                    check(ja["error"] != en["error"], f"{where}: the message in English")
                    check("ではありません" not in en["error"], f"{where}: no Japanese words")
    return language_records


def main():
    global LANGUAGE
    with open(SCHEMA, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    kinds = set()
    japanese = check_run(validator, kinds, None)
    LANGUAGE = ["--lang=en"]
    check_run(validator, kinds, japanese)
    expected_kinds = {"purchase_cost", "gross_proceeds", "price_for_rate", "price_for_amount",
                      "capital_gain", "none"}
    check(expected_kinds <= kinds, f"every kind seen: {sorted(kinds)}")
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


def check_settings(validator, kinds, home, name, ini):
    """The text, JSON and CSV runs of every expression under one settings file."""
    args = ["--"] + [os.fsdecode(e) for e in EXPRESSIONS]
    settings_file = None
    if ini is not None:
        settings_file = os.path.join(home, "settings.ini")
        with open(settings_file, "w", encoding="utf-8") as f:
            f.write(ini)
    json_run = run(["--format=json"] + args, settings_file)
    csv_run = run(["--format=csv"] + args, settings_file)
    records = [json.loads(line) for line in json_run.stdout.decode("utf-8").splitlines()]
    rows = list(csv.DictReader(io.StringIO(csv_run.stdout.decode("utf-8"), newline="")))
    check(len(records) == len(EXPRESSIONS), f"{name}: one JSON line per expression")
    check(len(rows) == len(EXPRESSIONS), f"{name}: one CSV row per expression")
    check(json_run.stderr == csv_run.stderr, f"{name}: the same messages in every format")
    for expression, record, row in zip(EXPRESSIONS, records, rows):
        check_record(validator, kinds, settings_file, f"{name}: {expression!r}", expression,
                     record, row)
    return records


def check_record(validator, kinds, settings_file, where, expression, record, row):
    for error in validator.iter_errors(record):
        failures.append(f"{where}: schema: {error.message}")
    text = run(["--", os.fsdecode(expression)], settings_file)
    lines = text.stdout.decode("utf-8").splitlines()
    kinds.add(record["kind"])
    check(record["status"] == text.returncode, f"{where}: status")
    check(record["expression"] == expression.decode("utf-8", "replace"),
          f"{where}: the expression as typed, invalid bytes as U+FFFD")
    check(row["expression"] == csv_text(record["expression"]),
          f"{where}: CSV expression, controls as U+FFFD")
    check(row["kind"] == record["kind"] and row["status"] == str(record["status"]),
          f"{where}: CSV kind and status")
    if record["kind"] == "none":
        check(lines == [], f"{where}: nothing printed for no calculation")
        return
    check(record["rules"]["tax"] == row["tax_rules"], f"{where}: CSV rules")
    if "error" in record:
        check(lines == [], f"{where}: a failure prints no report")
        message = text.stderr.decode("utf-8", "replace").rstrip("\n")
        check(record["error"] == message, f"{where}: the error message")
        check(row["error"] == csv_text(message), f"{where}: the CSV error message")
        return
    check(len(sections(lines)) == len(record["schedules"]), f"{where}: sections")
    expected = json_figures(record)
    check(report_figures(lines) == expected,
          f"{where}: figures {report_figures(lines)} in the report, {expected} in JSON")
    fields = list(record["fields"].values())
    check(all(field in "\n".join(lines[1:3]) for field in fields),
          f"{where}: field texts echoed")
    for schedule, figures in record["schedules"].items():
        for key, value in figures.items():
            if isinstance(value, dict):
                for figure, amount in value.items():
                    column = f"{schedule}_{key}_{figure}"
                    if figure in ("price", "break_even") and amount is None:
                        amount = "not found"
                    elif amount is None:
                        amount = ""
                    check(row[column] == amount, f"{where}: CSV {column}")
            else:
                check(row[f"{schedule}_{key}"] == value, f"{where}: CSV {key}")


if __name__ == "__main__":
    sys.exit(main())

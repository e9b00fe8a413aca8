#!/usr/bin/env python3
"""The journal commands end to end at 10^4, 10^5 and 10^6 entries: CPU time and peak memory.

    tools/journal_times.py [--runs N] [--sizes 10000,100000,1000000] [TESURO_JOURNAL]

Each size is a journal imported with `tesuro-journal import` from generated rows of Tesuro's
CSV (those of bench/journal_bench.cpp: buys and sales of 50 issues in four accounts over
2020-2024). Every command runs N times (5 unless told); the least CPU time (user + system) and
the largest peak resident memory are printed. Beside the import, a plain Python sqlite3 insert
of the same rows into the same tables and indexes, in one transaction, and a change (an account
added), whose cost is the check of the whole file before it.
"""
import argparse
import datetime
import os
import resource
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ACCOUNTS = [("特定", "withholding"), ("特定なし", "specified"), ("一般", "general"),
            ("NISA", "nisa")]
COLUMNS = "kind,account,account_kind,date,code,shares,price,fee,fee_tax"


def rows(count):
    seen = {}
    first = datetime.date(2020, 1, 6)
    for i in range(count):
        account = i % 4
        code = 1000 + (i // 4) % 50
        seen[(account, code)] = seen.get((account, code), 0) + 1
        sale = seen[(account, code)] % 3 == 0
        date = first + datetime.timedelta(days=i * 1820 // count)
        yield ("sell" if sale else "buy", ACCOUNTS[account][0], ACCOUNTS[account][1],
               date.isoformat(), str(code), 100, 1000 + i % 700, 100 + i % 50, 10 + i % 5)


def measured(args, runs, stdin=None):
    """The least CPU seconds and the largest peak RSS in MB of running args runs times."""
    best, peak = None, 0
    for _ in range(runs):
        pid = os.fork()
        if pid == 0:
            null = os.open(os.devnull, os.O_RDWR)
            os.dup2(os.open(stdin, os.O_RDONLY) if stdin else null, 0)
            os.dup2(null, 1)
            try:
                os.execv(args[0], args)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        if status != 0:
            sys.exit(f"{' '.join(args)} failed ({status})")
        cpu = usage.ru_utime + usage.ru_stime
        best = cpu if best is None else min(best, cpu)
        peak = max(peak, usage.ru_maxrss / 1024)
    return best, peak


def plain_insert(journal, csv_rows, target):
    """The rows inserted by Python's sqlite3 into the journal's own tables, one transaction."""
    shutil.copy(journal, target)
    db = sqlite3.connect(target, isolation_level=None)
    db.execute("PRAGMA cache_size = -32768")
    db.execute("BEGIN")
    ids = {}
    for name, kind in ACCOUNTS:
        ids[name] = db.execute("INSERT INTO account (name, kind) VALUES (?, ?)",
                               (name, kind)).lastrowid
    db.executemany(
        "INSERT INTO entry (account, kind, date, settle, code, shares, price, fee, fee_tax) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        ((ids[r[1]], r[0], r[3], r[3], r[4], r[5], r[6] * 10000, r[7], r[8]) for r in csv_rows))
    db.execute("COMMIT")
    db.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", nargs="?", default="build/tesuro-journal")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="10000,100000,1000000")
    options = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="tesuro-journal-times-")
    try:
        # A copy, so that a build meanwhile does not change the program measured.
        program = os.path.join(folder, "tesuro-journal")
        shutil.copy(options.program, program)
        empty = os.path.join(folder, "empty.db")
        subprocess.run([program, "--journal", empty, "account", "list"], check=True,
                       stdout=subprocess.DEVNULL)
        for size in (int(s) for s in options.sizes.split(",")):
            csv = os.path.join(folder, f"rows{size}.csv")
            with open(csv, "w", encoding="utf-8") as out:
                out.write(COLUMNS + "\n")
                for r in rows(size):
                    out.write(",".join(str(v) for v in r) + "\n")
            journal = os.path.join(folder, f"journal{size}.db")
            cpu, peak = None, 0
            for _ in range(max(1, min(options.runs, 3))):
                if os.path.exists(journal):
                    os.remove(journal)
                c, p = measured([program, "--journal", journal, "import", csv], 1)
                cpu = c if cpu is None else min(cpu, c)
                peak = max(peak, p)
            print(f"{size:>8} import: {cpu * 1000:8.0f} ms CPU {peak:7.1f} MB")
            best = None
            for _ in range(max(1, min(options.runs, 3))):
                start = time.process_time()
                plain_insert(empty, rows(size), os.path.join(folder, "plain.db"))
                spent = time.process_time() - start
                best = spent if best is None else min(best, spent)
            print(f"{size:>8} plain sqlite3 insert of the rows: {best * 1000:8.0f} ms CPU")
            commands = [["account", "list"], ["positions"], ["list"], ["list", "--year", "2021"],
                        ["year", "2023"], ["sales", "--year", "2023"], ["return", "2024"],
                        ["plan", "特定", "1000", "100", "--rate", "10", "--date", "2024-12-02"]]
            for command in commands:
                cpu, peak = measured([program, "--journal", journal] + command, options.runs)
                print(f"{size:>8} {' '.join(command)}: {cpu * 1000:8.0f} ms CPU {peak:7.1f} MB")
            changed = os.path.join(folder, "changed.db")
            best = None
            for run in range(options.runs):
                shutil.copy(journal, changed)
                cpu, _ = measured([program, "--journal", changed, "account", "add", "x",
                                   "--kind", "general"], 1)
                best = cpu if best is None else min(best, cpu)
            print(f"{size:>8} account add (the file checked first): {best * 1000:8.0f} ms CPU")
            os.remove(csv)
            os.remove(journal)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fills the parameter tables of the demo project's OXV.mdb (an SQLite file under that name) with the
rows of data/demo/parameters.csv (written by data/demo/generate.py): the variogram, search and top-cut
parameters of reefs A1, B and C, the estimation variables and the porosity table of the pit Ruvessa; for site
profile 6 (OXV_SITE_PROFILE=6) also those of site_parameters.csv: its zone SS's parameters, its estimation
variable and density. Rows already there are kept; nothing is
added twice.

    scripts/demo-parameters.py PROJECT_OXV_MDB
"""
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The leading fields that identify a row of each table.
KEY_COUNTS = {"Grade": 1, "Vgrampar_p": 4, "Vgrampar_d": 4, "Spar": 4, "Ktop_cut": 3, "porosity_ruvessa": 2,
              "Sg_qy": 1, "SG": 1}
# The drill-hole site's rows, and, for site profile 6 (OXV_SITE_PROFILE=6, as scripts/install-demo is
# run), those of its zone for its grade-control chains.
PARAMETER_FILES = ("parameters.csv",) + (("site_parameters.csv",) if os.environ.get("OXV_SITE_PROFILE") == "6"
                                         else ())


def value(text):
    try:
        number = float(text)
    except ValueError:
        return text
    return int(number) if number.is_integer() else number


def add(db, table, row, key_count):
    names = [c[1] for c in db.execute(f'PRAGMA table_info("{table}")')]
    where = " AND ".join(f'"{n}" = ?' for n in names[:key_count])
    if db.execute(f'SELECT 1 FROM "{table}" WHERE {where}', row[:key_count]).fetchone():
        return
    db.execute(f'INSERT INTO "{table}" VALUES ({",".join("?" * len(row))})', row)


def main(path):
    db = sqlite3.connect(path)
    for name in PARAMETER_FILES:
        with open(os.path.join(HERE, "..", "data", "demo", name), newline="") as rows:
            for line in rows:
                items = line.strip().split(",")
                if items[0] in KEY_COUNTS:
                    add(db, items[0], [value(v) if i > 0 else v for i, v in enumerate(items[1:])],
                        KEY_COUNTS[items[0]])
    db.commit()


if __name__ == "__main__":
    main(sys.argv[1])

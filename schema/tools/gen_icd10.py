#!/usr/bin/env python3
"""Writes schema/data_icd10.sql: the diagnosis code table XT_ICD900.

Input: icd10_zh.tsv beside this script (code, Chinese name).
Pinyin initials come from npm's pinyin-pro (run through node), wubi-86
initials from the character table of Debian's ibus-table-wubi.

    npm install --prefix /tmp/gen pinyin-pro@3.29.5
    apt-get install -y ibus-table-wubi
    python3 schema/tools/gen_icd10.py
"""
import argparse
import json
import os
import re
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_CODE_LEN = 30
ROWS_PER_INSERT = 200
# A00-A09 intestinal infections, T61 seafood, T62 other noxious foods,
# T64 mycotoxin contaminants: the codes the foodborne check looks for.
FOODBORNE = re.compile(r"^(A0\d|T6[124])(\.|$)")

PINYIN_JS = r"""
const { pinyin, customPinyin } = require(process.argv[1]);
// Readings that pinyin-pro gets wrong in these names (ke as in 咳嗽; xun is
// the dictionary reading of 荨麻疹, qian only that of the plant 荨麻).
customPinyin({ '百日咳': 'bǎi rì ké', '荨麻疹': 'xún má zhěn' });
const names = JSON.parse(require('fs').readFileSync(0, 'utf8'));
// Whole names, not single characters, so that pinyin-pro's phrase table
// picks the medical reading of polyphonic characters.
const out = names.map(n => pinyin(n, { pattern: 'first', toneType: 'none', type: 'array' }));
process.stdout.write(JSON.stringify(out));
"""


def is_cjk(ch):
    return "\u3400" <= ch <= "\u9fff" or "\uf900" <= ch <= "\ufaff"


def keep_ascii(ch):
    """Letters and digits of a name go into the initials as they are."""
    c = ch.lower()
    return c if re.fullmatch(r"[a-z0-9]", c) else ""


def read_codes(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            code, name = line.split("\t")
            if len(name) > 100 or len(code) > 20:
                sys.exit(f"{path}:{n}: code or name too long")
            rows.append((code.strip(), name.strip()))
    codes = [c for c, _ in rows]
    dups = {c for c in codes if codes.count(c) > 1}
    if dups:
        sys.exit(f"duplicate codes: {sorted(dups)}")
    return rows


def pinyin_initials(names, node_modules):
    module = os.path.join(node_modules, "pinyin-pro")
    res = subprocess.run(["node", "-e", PINYIN_JS, module],
                         input=json.dumps(names, ensure_ascii=False),
                         capture_output=True, text=True, check=True)
    result = []
    for name, letters in zip(names, json.loads(res.stdout)):
        if len(letters) != len(name):
            sys.exit(f"pinyin-pro split {name} unexpectedly: {letters}")
        out = ""
        for ch, py in zip(name, letters):
            if is_cjk(ch):
                if not re.fullmatch(r"[a-z]", py):
                    sys.exit(f"no pinyin for {ch} in {name}")
                out += py
            else:
                out += keep_ascii(ch)
        result.append(out)
    return result


def wubi_table(db_path):
    """First key of each character's full wubi-86 code.

    The table's goucima column holds the full code; the short one- and
    two-key codes of frequent characters (有 = e) do not start with the
    character's first root, so they are not used.
    """
    con = sqlite3.connect(db_path)
    first = {zi: code[0] for zi, code in con.execute("select zi, goucima from goucima")
             if code}
    con.close()
    return first


def wubi_initials(name, table):
    out = ""
    for ch in name:
        if is_cjk(ch):
            if ch not in table:
                sys.exit(f"no wubi code for {ch} in {name}")
            out += table[ch]
        else:
            out += keep_ascii(ch)
    return out


def sql_text(s):
    return "NULL" if not s else "'" + s.replace("'", "''") + "'"


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--input", default=os.path.join(HERE, "icd10_zh.tsv"))
    ap.add_argument("--node-modules", default="/tmp/gen/node_modules")
    ap.add_argument("--wubi-db", default="/usr/share/ibus-table/tables/wubi-jidian86.db")
    ap.add_argument("--output", default=os.path.join(HERE, "..", "data_icd10.sql"))
    args = ap.parse_args()

    rows = read_codes(args.input)
    names = [n for _, n in rows]
    py = pinyin_initials(names, args.node_modules)
    wb = wubi_table(args.wubi_db)

    values = []
    for (code, name), p in zip(rows, py):
        flag = "Y" if FOODBORNE.match(code) else "N"
        w = wubi_initials(name, wb)
        # Stored lower-cased: the lookups lower-case what the user types and
        # the visits and registrations keep the code as the table has it.
        values.append(f"  ({sql_text(code.lower())}, {sql_text(name)}, "
                      f"{sql_text(p[:MAX_CODE_LEN])}, {sql_text(w[:MAX_CODE_LEN])}, '{flag}')")

    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write("-- Diagnosis codes (ICD-10) with pinyin and wubi-86 initials.\n"
                "-- Generated by tools/gen_icd10.py from tools/icd10_zh.tsv: edit those, not this.\n"
                "-- Codes in lower case; SFSYJB 'Y' marks the foodborne codes: a00-a09, t61, t62, t64.\n")
        for i in range(0, len(values), ROWS_PER_INSERT):
            f.write("insert into XT_ICD900 (ICD900, JBMC00, PYSM00, WBSM00, SFSYJB) values\n")
            f.write(",\n".join(values[i:i + ROWS_PER_INSERT]) + ";\n")
    print(f"{args.output}: {len(values)} rows, "
          f"{sum(1 for c, _ in rows if FOODBORNE.match(c))} foodborne")


if __name__ == "__main__":
    main()

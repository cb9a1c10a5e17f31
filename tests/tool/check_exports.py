#!/usr/bin/python3
"""Reads what `adress export` writes with readers that are not ours.

Writes a small register with its own encoder (the slot layout, Windows-1252,
little-endian numbers), exports it as CSV and as vCard, and reads the output
back with Python's csv module and with vobject, checking every field of every
person and the comment.

usage: check_exports.py [RUNNER...] ADRESS csv|vcard
(RUNNER: what runs a cross-built ADRESS here, such as Wine)
"""
import csv
import io
import os
import struct
import subprocess
import sys
import tempfile

import vobject

# Field, width, in the data file's order.
FIELDS = [("EfterNamn", 20), ("FörNamn", 20), ("Adress", 40), ("Tel", 20),
          ("Email", 50), ("Ort", 30), ("PostNr", 10)]

PEOPLE = [
    dict(EfterNamn="Andersson", FörNamn="Anna", Adress="Storgatan 1", Tel="08-12 34 56",
         Email="anna@example.se", Ort="STOCKHOLM", PostNr="123 45", comment=""),
    dict(EfterNamn="O'Brien, Jr.", FörNamn="Åsa;Märta", Adress="Ringvägen 2, 3 tr; port B",
         Tel="+46 90 12", Email="", Ort="UMEÅ", PostNr="903 26",
         comment="rad 1\r\nrad 2, med; tecken \\ \"citat\"\r\n\r\nrad 4"),
    dict(EfterNamn="Öberg", FörNamn="€ Œ ™", Adress="", Tel="", Email="", Ort="", PostNr="",
         comment="€åäö " * 40),
    dict(EfterNamn="", FörNamn="", Adress="Bara en gata", Tel="", Email="", Ort="", PostNr="",
         comment="x"),
]
DELETED = dict(EfterNamn="Borttagen", FörNamn="Bo", Adress="", Tel="", Email="", Ort="",
               PostNr="", comment="syns inte")


def write_register(path):
    data = b""
    comments = b""
    for person, deleted in [(p, False) for p in PEOPLE[:2]] + [(DELETED, True)] + \
            [(p, False) for p in PEOPLE[2:]]:
        slot = b""
        for name, width in FIELDS:
            slot += person[name].encode("cp1252").ljust(width, b" ")
        text = person["comment"].encode("cp1252")
        position = len(comments) + 1 if text else 0
        comments += text
        slot += struct.pack("<hii", -1 if deleted else 0, position, len(text))
        assert len(slot) == 200
        data += slot
    with open(path, "wb") as f:
        f.write(data)
    with open(path[:-3] + "cmt", "wb") as f:
        f.write(comments)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def expect(what, got, wanted):
    if got != wanted:
        fail(f"{what}: {got!r}, expected {wanted!r}")


def check_csv(output):
    rows = list(csv.reader(io.StringIO(output.decode("utf-8"), newline="")))
    expect("header", rows[0], [name for name, _ in FIELDS] + ["Anteckningar"])
    expect("rows", len(rows) - 1, len(PEOPLE))
    for row, person in zip(rows[1:], PEOPLE):
        for (name, _), value in zip(FIELDS, row):
            expect(name, value, person[name])
        expect("comment", row[-1], person["comment"])


def check_vcard(output):
    for line in output.split(b"\r\n")[:-1]:
        if len(line) > 75:
            fail(f"line of {len(line)} octets: {line!r}")
        if b"\n" in line or b"\r" in line:
            fail(f"bare line break in {line!r}")
    cards = list(vobject.readComponents(output.decode("utf-8")))
    expect("cards", len(cards), len(PEOPLE))
    for card, person in zip(cards, PEOPLE):
        expect("VERSION", card.version.value, "4.0")
        expect("N family", card.n.value.family, person["EfterNamn"])
        expect("N given", card.n.value.given, person["FörNamn"])
        full = " ".join(t for t in (person["FörNamn"], person["EfterNamn"]) if t)
        expect("FN", card.fn.value, full)
        if person["Adress"] or person["Ort"] or person["PostNr"]:
            adr = card.adr.value
            expect("ADR street", adr.street, person["Adress"])
            expect("ADR city", adr.city, person["Ort"])
            expect("ADR code", adr.code, person["PostNr"])
        else:
            expect("ADR", "adr" in card.contents, False)
        for prop, name in (("tel", "Tel"), ("email", "Email")):
            if person[name]:
                expect(prop, card.contents[prop][0].value, person[name])
            else:
                expect(prop, prop in card.contents, False)
        if person["comment"]:
            # vCard has one kind of line break; the comment's are CR LF.
            expect("NOTE", card.note.value.replace("\n", "\r\n"), person["comment"])
        else:
            expect("NOTE", "note" in card.contents, False)


def main():
    adress, fmt = sys.argv[1:-1], sys.argv[-1]
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "Adress.dat")
        write_register(data)
        run = subprocess.run(adress + ["export", "--format", fmt, data], capture_output=True)
        if run.returncode != 0:
            fail(f"export failed ({run.returncode}): {run.stderr.decode()}")
        (check_csv if fmt == "csv" else check_vcard)(run.stdout)
    print(f"{fmt}: {len(PEOPLE)} people read back field by field")


main()

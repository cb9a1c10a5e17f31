#!/usr/bin/python3
"""Reads what `adress export` writes with readers that are not ours.

Writes a small register with its own encoder (the slot layout, Windows-1252,
little-endian numbers), exports it, and reads the output back with another
program, checking every field of every person and the comment:

  csv          Python's csv module, the default form (RFC 4180)
  spreadsheet  Python's csv module, the form for a Swedish spreadsheet
  vcard        vobject, the default vCard 3.0
  vcard4       vobject, vCard 4.0
  khard        khard over a folder of one card per file, with a private
               configuration and home
  abook        abook --convert from vCard to its own format

usage: check_exports.py [RUNNER...] ADRESS csv|spreadsheet|vcard|vcard4|khard|abook
(RUNNER: what runs a cross-built ADRESS here, such as Wine)
"""
import configparser
import csv
import io
import os
import re
import struct
import subprocess
import sys
import tempfile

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
    # What a spreadsheet would run, or read as a number.
    dict(EfterNamn="=HYPERLINK(\"x\")", FörNamn="@Bo", Adress="-1 Gatan", Tel="0701-23 45",
         Email="+a@example.se", Ort="'=ÖREBRO", PostNr="012 34", comment="=1+1\r\nrad 2"),
]
# What import keeps at the end of the comment as labelled lines, in the order
# it writes them, goes out as properties of their own; the rest is the note.
LABELLED = dict(EfterNamn="Lund", FörNamn="Per", Adress="Åsgatan 2", Tel="08-12 34",
                Email="per@lund.example", Ort="FALUN", PostNr="791 71",
                comment="Träffades 2019.\r\nFödelsedag: i mars\r\n"
                        "Telefon (mobil): 070-555 11 22\r\nTelefon (Stugan): 0246-123 45\r\n"
                        "E-post (arbete): per@jobb.example\r\nLand: Sverige\r\n"
                        "Adress (arbete): Storgatan 9, 791 30 Falun\r\n"
                        "Organisation: Lunds Bygg AB\r\nTitel: Snickare\r\n"
                        "Födelsedag: 1975-03-14\r\nWebbadress: https://lund.example\r\n"
                        "Smeknamn: Perra")
PEOPLE.append(LABELLED)
# The card of LABELLED: its note, and its properties beyond the record's own.
LABELLED_NOTE = "Träffades 2019.\r\nFödelsedag: i mars"
LABELLED_TELS = ["08-12 34", "070-555 11 22", "0246-123 45"]
LABELLED_EMAILS = ["per@lund.example", "per@jobb.example"]


def note_of(person):
    return LABELLED_NOTE if person is LABELLED else person["comment"]


DELETED = dict(EfterNamn="Borttagen", FörNamn="Bo", Adress="", Tel="", Email="", Ort="",
               PostNr="", comment="syns inte")

FORMULA_START = "=+-@\t\r"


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


def full_name(person):
    return " ".join(t for t in (person["FörNamn"], person["EfterNamn"]) if t)


def export(adress, data, *options):
    run = subprocess.run([*adress, "export", *options, data], capture_output=True)
    if run.returncode != 0:
        fail(f"export failed ({run.returncode}): {run.stderr.decode()}")
    return run.stdout


def unguard(cell):
    """The apostrophe that keeps a spreadsheet from reading a cell as a
    formula or a number, taken off as `adress import` takes it off."""
    if len(cell) >= 2 and cell[0] == "'" and (cell[1] in FORMULA_START or
                                              cell[1].isdigit() or cell[1] == "'"):
        return cell[1:]
    return cell


def check_csv(output, spreadsheet):
    if spreadsheet:
        if not output.startswith(b"\xef\xbb\xbf"):
            fail("no byte order mark")
        output = output[3:]
    text = output.decode("utf-8")
    if re.search(r"(?<!\r)\n", text):
        fail("a line ends without CR LF")
    rows = list(csv.reader(io.StringIO(text, newline=""),
                           delimiter=";" if spreadsheet else ","))
    expect("header", rows[0], [name for name, _ in FIELDS] + ["Anteckningar"])
    expect("rows", len(rows) - 1, len(PEOPLE))
    for row, person in zip(rows[1:], PEOPLE):
        for cell in row:
            if cell and cell[0] in FORMULA_START and not (
                    not spreadsheet and cell[0] in "+-" and re.fullmatch(r"[0-9 .()-]*", cell[1:])):
                fail(f"a spreadsheet would take {cell!r} as a formula")
            # The plain form keeps a telephone number's "+" as it is.
            if not spreadsheet and re.fullmatch(r"'[+-][0-9 .()-]*", cell):
                fail(f"a telephone number guarded in the plain form: {cell!r}")
        for (name, _), cell in zip(FIELDS, row):
            if spreadsheet and name in ("Tel", "PostNr") and cell[:1].isdigit():
                fail(f"a spreadsheet would take {cell!r} as a number")
            expect(name, unguard(cell), person[name])
        expect("comment", unguard(row[-1]), person["comment"])


def check_vcard(output, version):
    import vobject
    for line in output.split(b"\r\n")[:-1]:
        if len(line) > 75:
            fail(f"line of {len(line)} octets: {line!r}")
        if b"\n" in line or b"\r" in line:
            fail(f"bare line break in {line!r}")
    cards = list(vobject.readComponents(output.decode("utf-8")))
    expect("cards", len(cards), len(PEOPLE))
    uids = set()
    for card, person in zip(cards, PEOPLE):
        expect("VERSION", card.version.value, version)
        uids.add(card.uid.value)
        expect("N family", card.n.value.family, person["EfterNamn"])
        expect("N given", card.n.value.given, person["FörNamn"])
        # A person without a name has a blank one.
        expect("FN", card.fn.value, full_name(person) or " ")
        if person["Adress"] or person["Ort"] or person["PostNr"]:
            adr = card.contents["adr"][-1].value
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
        if version == "3.0" and "tel" in card.contents:
            expect("TEL parameters", card.tel.params, {})
        if person is LABELLED:
            check_labelled(card)
        if note_of(person):
            # vCard has one kind of line break; the comment's are CR LF.
            expect("NOTE", card.note.value.replace("\n", "\r\n"), note_of(person))
        else:
            expect("NOTE", "note" in card.contents, False)
    expect("distinct UIDs", len(uids), len(PEOPLE))
    return [card.uid.value for card in cards]


def check_labelled(card):
    """The properties of LABELLED's labelled lines, read by vobject."""
    expect("TELs", [t.value for t in card.contents["tel"]], LABELLED_TELS)
    expect("TEL kind", [p.upper() for p in card.contents["tel"][1].params.get("TYPE", [])],
           ["CELL"])
    expect("EMAILs", [e.value for e in card.contents["email"]], LABELLED_EMAILS)
    # The further address first, the record's own after it, preferred.
    addresses = card.contents["adr"]
    expect("ADRs", len(addresses), 2)
    expect("further ADR", addresses[0].value.street, "Storgatan 9, 791 30 Falun")
    expect("own ADR", addresses[1].value.street, LABELLED["Adress"])
    expect("own ADR country", addresses[1].value.country, "Sverige")
    expect("ORG", card.org.value, ["Lunds Bygg AB"])
    expect("TITLE", card.title.value, "Snickare")
    expect("BDAY", card.bday.value, "1975-03-14")
    expect("URL", card.url.value, "https://lund.example")
    expect("NICKNAME", card.nickname.value, "Perra")
    # A kind of the user's own is the label of the property's group.
    labels = [c.value for c in card.getChildren() if c.name == "X-ABLABEL"]
    expect("X-ABLabel", labels, ["Stugan"])


def cards_of(output):
    return [b"BEGIN:VCARD" + c for c in output.split(b"BEGIN:VCARD")[1:]]


def check_khard(output, scratch):
    import yaml
    book = os.path.join(scratch, "book")
    os.mkdir(book)
    for i, card in enumerate(cards_of(output)):
        with open(os.path.join(book, f"{i}.vcf"), "wb") as f:
            f.write(card)
    config = os.path.join(scratch, "khard.conf")
    with open(config, "w") as f:
        f.write(f"[addressbooks]\n[[register]]\npath = {book}\n\n"
                "[general]\neditor = /bin/false\nmerge_editor = /bin/false\n\n"
                "[vcard]\nprivate_objects = ,\nskip_unparsable = no\n")
    env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=scratch, LANG="sv_SE.UTF-8")

    def khard(*arguments):
        run = subprocess.run(["khard", "-c", config, *arguments], capture_output=True, env=env)
        if run.returncode != 0 or run.stderr.strip():
            fail(f"khard {' '.join(arguments)}: {run.returncode}: {run.stderr.decode()}")
        return run.stdout.decode("utf-8")

    listed = [line.split("\t")[0] for line in khard("list", "--parsable").splitlines()]
    expect("contacts khard lists", len(listed), len(PEOPLE))
    uids = check_vcard(output, "3.0")
    expect("khard's UIDs", sorted(listed), sorted(uids))
    for uid, person in zip(uids, PEOPLE):
        shown = yaml.safe_load(khard("show", "--format", "yaml", f"uid:{uid}"))
        expect("Last name", shown["Last name"] or "", person["EfterNamn"])
        expect("First name", shown["First name"] or "", person["FörNamn"])
        # khard shows its template's empty kinds as None.
        phones = sorted(flatten(v for v in (shown["Phone"] or {}).values() if v))
        emails = sorted(flatten(v for v in (shown["Email"] or {}).values() if v))
        if person is LABELLED:
            expect("Phone", phones, sorted(LABELLED_TELS))
            expect("Email", emails, sorted(LABELLED_EMAILS))
            expect("Organisation", shown["Organisation"], [["Lunds Bygg AB"]])
            expect("Title", shown["Title"], "Snickare")
            expect("Nickname", shown["Nickname"], "Perra")
            expect("Birthday", str(shown["Birthday"]), "1975-03-14")
        else:
            expect("Phone", phones, [person["Tel"]] if person["Tel"] else [])
            expect("Email", emails, [person["Email"]] if person["Email"] else [])
        addresses = [v for v in flatten((shown["Address"] or {}).values())
                     if v and any(part for part in v.values())]
        if person is LABELLED:
            expect("addresses", len(addresses), 2)
            home = [a for a in addresses if (a["Street"] or "") == person["Adress"]]
            expect("Country", home[0]["Country"], "Sverige")
        elif person["Adress"] or person["Ort"] or person["PostNr"]:
            expect("addresses", len(addresses), 1)
            expect("Street", addresses[0]["Street"] or "", person["Adress"])
            expect("City", addresses[0]["City"] or "", person["Ort"])
            expect("Code", addresses[0]["Code"] or "", person["PostNr"])
        else:
            expect("addresses", addresses, [])
        expect("Note", (shown["Note"] or "").replace("\n", "\r\n"), note_of(person))


def flatten(values):
    """khard shows one value of a kind as itself, several as a list."""
    out = []
    for v in values:
        out += v if isinstance(v, list) else [v]
    return out


def vcard_text(value):
    """abook keeps a value's vCard escapes as they were written."""
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) in "nN" else m.group(1), value)


def check_abook(output, scratch):
    infile = os.path.join(scratch, "in.vcf")
    with open(infile, "wb") as f:
        f.write(output)
    run = subprocess.run(["abook", "--convert", "--informat", "vcard", "--infile", infile,
                          "--outformat", "abook", "--outfile", "-"], capture_output=True,
                         env=dict(os.environ, HOME=scratch, LANG="sv_SE.UTF-8"))
    if run.returncode != 0:
        fail(f"abook failed ({run.returncode}): {run.stderr.decode()}")
    book = configparser.ConfigParser(interpolation=None, strict=False)
    book.optionxform = str
    book.read_string(run.stdout.decode("utf-8"))
    entries = [book[s] for s in book.sections() if s.isdigit()]
    expect("abook's entries", len(entries), len(PEOPLE))
    for entry, person in zip(entries, PEOPLE):
        # abook keeps every e-mail address in one field, between commas.
        emails = ",".join(LABELLED_EMAILS) if person is LABELLED else person["Email"]
        for key, wanted in (("name", full_name(person)), ("address", person["Adress"]),
                            ("city", person["Ort"]), ("zip", person["PostNr"]),
                            ("phone", person["Tel"]), ("email", emails)):
            got = vcard_text(entry.get(key, ""))
            if key == "name":
                got = got.strip()  # a person without a name has a blank one
            if key in ("address", "city", "zip") and ";" in person["Adress"]:
                # abook splits ADR at every ";", escaped or not, and so
                # reads the later parts one place too late: only the street
                # up to its ";" is its own.
                if key == "address":
                    head = wanted.split(";")[0]
                    expect(key, got[:len(head)], head)
                continue
            expect(key, got, wanted)
        if person is LABELLED:
            expect("mobile", entry.get("mobile", ""), "070-555 11 22")
            expect("nick", entry.get("nick", ""), "Perra")
            expect("url", entry.get("url", ""), "https://lund.example")
        notes = vcard_text(entry.get("notes", "")).replace("\n", "\r\n")
        if len(note_of(person).encode("utf-8")) <= 60:
            expect("notes", notes, note_of(person))
        else:
            # abook holds at most 80 characters of a field and reads only
            # the first line of a folded one: the note's beginning.
            expect("notes' beginning", note_of(person).startswith(notes) and len(notes) > 20,
                   True)


def main():
    adress, form = sys.argv[1:-1], sys.argv[-1]
    with tempfile.TemporaryDirectory() as scratch:
        data = os.path.join(scratch, "Adress.dat")
        write_register(data)
        if form in ("csv", "spreadsheet"):
            options = ["--format", "csv"] + (["--spreadsheet"] if form == "spreadsheet" else [])
            check_csv(export(adress, data, *options), form == "spreadsheet")
        elif form in ("vcard", "vcard4"):
            options = ["--format", "vcard"] + (["--vcard4"] if form == "vcard4" else [])
            output = export(adress, data, *options)
            uids = check_vcard(output, "4.0" if form == "vcard4" else "3.0")
            # The same records keep their UIDs in the next export.
            expect("UIDs of a second export", check_vcard(export(adress, data, *options),
                                                          "4.0" if form == "vcard4" else "3.0"),
                   uids)
        elif form == "khard":
            check_khard(export(adress, data, "--format", "vcard"), scratch)
        elif form == "abook":
            check_abook(export(adress, data, "--format", "vcard"), scratch)
        else:
            fail(f"unknown form {form}")
    print(f"{form}: {len(PEOPLE)} people read back field by field")


main()

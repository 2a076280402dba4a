#!/usr/bin/env python3
"""Build the shipped prefix table (dbdxcc1.tbldxcc.tsv) from AD1C's cty.dat.

Usage: make_tbldxcc.py [path/to/cty.dat]   (default: Debian's hamradio-files copy)

One row per prefix of cty.dat, in the file's order. Exact-call entries ("=CALL")
are left out: the table is searched by callsign beginning only.
"""

import re
import sys
from pathlib import Path

DEFAULT_CTY = "/usr/share/hamradio-files/cty.dat"
OUT = Path(__file__).resolve().parent / "dbdxcc1.tbldxcc.tsv"
COLUMNS = ["prf", "strana", "kont", "iaru", "cq", "PREF", "GradN", "Dolg", "GradE", "Shir"]
MAX_NAME = 14
CONTINENTS = {"EU", "AS", "AF", "NA", "SA", "OC", "AN"}

# Every part of Russia is one country for the station log and the contest rules,
# which look for exactly this name before going on to the region table.
RUSSIA = {"UA", "UA2", "UA9"}
RUSSIAN = "RUSSIAN"

# Entity prefixes that the contest rules compare against other spellings than
# cty.dat's (older or more common forms of the same entity).
PREF_ALIAS = {
    "SV/a": "SY",    # Mount Athos
    "VR": "VR2",     # Hong Kong
    "P2": "P29",     # Papua New Guinea
    "XX9": "XX",     # Macao
    "XZ": "XY",      # Myanmar
    "JD/o": "JD1",   # Ogasawara
    "VK0M": "VK0",   # Macquarie, the Pacific one of the two VK0 entities
}

# Country names that do not fit into 14 characters, or read better shortened.
# Keyed by cty.dat's entity prefix, which is stabler than its spelling of the name.
NAMES = {
    "1A": "SOV MIL MALTA",
    "3B6": "AGALEGA",
    "3C": "EQUAT GUINEA",
    "3DA": "ESWATINI",
    "4U1U": "UNITED NATIONS",
    "9Q": "DR CONGO",
    "9Y": "TRINIDAD",
    "A6": "UAE",
    "BS7": "SCARBOROUGH",
    "CE0X": "SAN FELIX",
    "CE0Z": "JUAN FERNANDEZ",
    "DL": "GERMANY",
    "E7": "BOSNIA HERZEG",
    "EA9": "CEUTA MELILLA",
    "FK/c": "CHESTERFIELD",
    "FO": "FR POLYNESIA",
    "FP": "ST PIERRE MIQ",
    "FT/j": "JUAN DE NOVA",
    "FT/z": "AMSTERDAM IS",
    "FW": "WALLIS FUTUNA",
    "GI": "N IRELAND",
    "H40": "TEMOTU",
    "HI": "DOMINICAN REP",
    "HK0/a": "SAN ANDRES",
    "HL": "SOUTH KOREA",
    "HV": "VATICAN",
    "JD/m": "MINAMI TORISHI",
    "K": "UNITED STATES",
    "KH1": "BAKER HOWLAND",
    "KH5": "PALMYRA JARVIS",
    "KP2": "US VIRGIN IS",
    "OM": "SLOVAKIA",
    "P2": "PAPUA N GUINEA",
    "P5": "NORTH KOREA",
    "PJ5": "SABA EUSTATIUS",
    "PY0F": "F DE NORONHA",
    "PY0S": "ST PETER PAUL",
    "PY0T": "TRINDADE",
    "R1FJ": "FRANZ JOSEF LD",
    "S9": "SAO TOME",
    "T30": "W KIRIBATI",
    "T31": "C KIRIBATI",
    "T32": "E KIRIBATI",
    "TA": "TURKEY",
    "TL": "CENTRAL AFRICA",
    "TN": "CONGO",
    "TU": "IVORY COAST",
    "V2": "ANTIGUA",
    "V4": "ST KITTS NEVIS",
    "V8": "BRUNEI",
    "VK9C": "COCOS KEELING",
    "VP2V": "BR VIRGIN IS",
    "VP5": "TURKS CAICOS",
    "VP8/g": "S GEORGIA IS",
    "VP8/h": "S SHETLAND IS",
    "VP8/o": "S ORKNEY IS",
    "VP8/s": "S SANDWICH IS",
    "VU4": "ANDAMAN IS",
    "Z3": "N MACEDONIA",
    "Z6": "KOSOVO",
    "Z8": "SOUTH SUDAN",
    "ZC4": "UK SBA CYPRUS",
    "ZD9": "TRISTAN CUNHA",
    "ZL9": "NZ SUBANTARCT",
    "ZS8": "MARION IS",
}

# Fallback for entities a newer cty.dat adds: word-wise shortening, then cut.
WORDS = {
    "ISLAND": "IS", "ISLANDS": "IS", "IS": "IS",
    "NORTH": "N", "SOUTH": "S", "EAST": "E", "WEST": "W",
    "REPUBLIC": "REP", "REP": "REP", "SAINT": "ST", "ST": "ST",
    "OF": "", "THE": "", "AND": "",
}


def plain(name):
    """Upper case, Latin letters, digits and single blanks only."""
    text = re.sub(r"[^A-Z0-9]+", " ", name.upper().replace("'", ""))
    return " ".join(text.split())


def short_name(pref, name):
    if pref in RUSSIA:
        return RUSSIAN
    if pref in NAMES:
        return NAMES[pref]
    text = plain(name)
    # "ISLAND(S)" is "IS" in every name, so that names of one kind read alike.
    text = " ".join(w if w not in ("ISLAND", "ISLANDS") else "IS" for w in text.split())
    if len(text) <= MAX_NAME:
        return text
    words = [WORDS.get(w, w) for w in text.split()]
    text = " ".join(w for w in words if w)
    return text[:MAX_NAME].rstrip()


# Override marks that may follow a prefix: (CQ) [ITU] <lat/lon> {continent} ~tz~
OVERRIDE = re.compile(r"\((\d+)\)|\[(\d+)\]|<([-\d.]+)/([-\d.]+)>|\{([A-Z]{2})\}|~([-\d.]+)~")


def split_entry(entry):
    """Prefix text and its override marks."""
    cut = len(entry)
    for mark in "([<{~":
        pos = entry.find(mark)
        if pos != -1:
            cut = min(cut, pos)
    return entry[:cut], entry[cut:]


def parse(text):
    """Yield (header dict, [entries]) per entity in file order."""
    # Records end with ";"; header fields with ":". Line breaks carry no meaning.
    for record in text.split(";"):
        record = record.strip()
        if not record:
            continue
        fields = record.split(":")
        if len(fields) < 9:
            raise ValueError("bad cty.dat record: %r" % record[:60])
        name, cq, itu, cont, lat, lon, _tz, pref = (f.strip() for f in fields[:8])
        entries = [e.strip() for e in ":".join(fields[8:]).split(",")]
        yield {
            "name": name, "cq": cq, "itu": itu, "cont": cont,
            "lat": lat, "lon": lon, "pref": pref,
        }, [e for e in entries if e]


def degrees(value):
    """Decimal degrees without sign, "." as separator (read back by a VB-like Val)."""
    return "%.2f" % abs(float(value))


def position(lat, lon):
    # cty.dat counts longitude positive to the WEST.
    lat_f, lon_f = float(lat), float(lon)
    return [degrees(lat), "S" if lat_f < 0 else "N", degrees(lon), "W" if lon_f > 0 else "E"]


def build_rows(text):
    entities = list(parse(text))

    # WAE-only entities ("*" prefix) are no DXCC entities: their prefixes become rows
    # of the DXCC entity they lie in (keeping their own zones, continent and position),
    # so DXCC counts and the rules that test e.g. "I" keep working for IT9 or TA1.
    owners = []  # (prf, header) of the DXCC entities
    for head, entries in entities:
        if not head["pref"].startswith("*"):
            owners.extend((split_entry(e)[0], head) for e in entries if not e.startswith("="))

    def owner_of(prefix):
        best = None
        for prf, head in owners:
            if prefix.startswith(prf) and (best is None or len(prf) > len(best[0])):
                best = (prf, head)
        return best[1] if best else None

    rows = []
    for head, entries in entities:
        wae_only = head["pref"].startswith("*")
        for entry in entries:
            if entry.startswith("="):
                continue
            prefix, marks = split_entry(entry)
            cq, itu, cont = head["cq"], head["itu"], head["cont"]
            lat, lon = head["lat"], head["lon"]
            for m in OVERRIDE.finditer(marks):
                if m.group(1):
                    cq = m.group(1)
                elif m.group(2):
                    itu = m.group(2)
                elif m.group(3):
                    lat, lon = m.group(3), m.group(4)
                elif m.group(5):
                    cont = m.group(5)
            entity = head
            if wae_only:
                parent = owner_of(prefix)
                if parent is None:
                    print("warning: no DXCC entity for %s of %s; kept as its own"
                          % (prefix, head["pref"]), file=sys.stderr)
                else:
                    entity = parent
            pref = entity["pref"].lstrip("*")
            # cty.dat marks sub-entities in lower case (FT/g); the table is all upper case,
            # as the grid makes everything typed into it.
            rows.append([
                prefix,
                short_name(pref, entity["name"]),
                cont,
                str(int(itu)),
                str(int(cq)),
                PREF_ALIAS.get(pref, pref).upper(),
            ] + position(lat, lon))
    return rows


def check(rows):
    """Warn where one name would stand for two entities (Russia excepted) or a field is odd."""
    by_name = {}
    for row in rows:
        by_name.setdefault(row[1], set()).add(row[5])
        if row[2] not in CONTINENTS or not (row[3].isdigit() and row[4].isdigit()):
            print("warning: odd row %s" % "|".join(row), file=sys.stderr)
    for name, prefs in sorted(by_name.items()):
        if name != RUSSIAN and len(prefs) > 1:
            print("warning: %s names %s" % (name, ", ".join(sorted(prefs))), file=sys.stderr)
        if len(name) > MAX_NAME or not re.fullmatch(r"[A-Z0-9 ]+", name):
            print("warning: bad name %r" % name, file=sys.stderr)


def main(argv):
    source = Path(argv[1] if len(argv) > 1 else DEFAULT_CTY)
    try:
        text = source.read_text(encoding="latin-1")
        rows = build_rows(text)
    except (OSError, ValueError) as err:
        print("make_tbldxcc: %s" % err, file=sys.stderr)
        return 1
    check(rows)
    with open(OUT, "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(COLUMNS) + "\n")
        for row in rows:
            out.write("\t".join(row) + "\n")
    version = re.search(r"=VER(\d{8})", text)
    print("%d rows from %s%s to %s" % (len(rows), source,
                                       " (version %s)" % version.group(1) if version else "",
                                       OUT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Expected values for the date library's tests, from Python's datetime and
dateutil (the outside oracle). Writes little-endian binary records to a file:

  days FILE    every day of years 1 to 9999, in order of its ordinal (the
               day number): year (uint16), month, day, ISO weekday, ISO week
               and ISO year - year + 1 (uint8 each)
  months FILE  for every day of 2000 to 2030, in order, and every n from
               -30 to 30: the ordinal of day + relativedelta(months=n) (int32)
  easter FILE  for every year from 1583 to 4099: the ordinal of its Easter
               Sunday by dateutil's Western method (int32)

and one text table:

  strptime FILE  10 000 random minutes of the years 1000 to 4000 (fixed
                 seed), each written in three numeric formats and read back
                 by datetime.strptime: lines "format minutes text", format
                 0 for "%d.%m.%Y %H:%M", 1 for "%Y%m%d" and 2 for
                 "%d/%m/%Y %I:%M %p" with day, month and hour unpadded;
                 minutes is the ordinal times 1440 plus the time of day
                 strptime read
"""
import sys
from array import array
from datetime import date


def days():
    out = bytearray()
    from_ordinal = date.fromordinal
    for ordinal in range(1, date(9999, 12, 31).toordinal() + 1):
        d = from_ordinal(ordinal)
        iso = d.isocalendar()
        out += d.year.to_bytes(2, "little")
        out += bytes((d.month, d.day, iso[2], iso[1], iso[0] - d.year + 1))
    return out


def months():
    from dateutil.relativedelta import relativedelta
    steps = [relativedelta(months=n) for n in range(-30, 31)]
    out = array("i")
    for ordinal in range(date(2000, 1, 1).toordinal(), date(2030, 12, 31).toordinal() + 1):
        d = date.fromordinal(ordinal)
        out.extend((d + step).toordinal() for step in steps)
    return out


def easter():
    from dateutil.easter import easter as easter_sunday, EASTER_WESTERN
    return array("i", (easter_sunday(year, EASTER_WESTERN).toordinal() for year in range(1583, 4100)))


def strptime():
    import random
    from datetime import datetime, timedelta
    rng = random.Random(20241217)
    first = datetime(1000, 1, 1)
    span = (datetime(4000, 12, 31, 23, 59) - first) // timedelta(minutes=1)
    lines = []
    for _ in range(10000):
        t = first + timedelta(minutes=rng.randrange(span + 1))
        hour12 = t.hour % 12 or 12
        marker = "AM" if t.hour < 12 else "PM"
        texts = (
            (t.strftime("%d.%m.%Y %H:%M"), "%d.%m.%Y %H:%M"),
            (t.strftime("%Y%m%d"), "%Y%m%d"),
            (f"{t.day}/{t.month}/{t.year} {hour12}:{t.minute:02d} {marker}", "%d/%m/%Y %I:%M %p"),
        )
        for index, (text, form) in enumerate(texts):
            back = datetime.strptime(text, form)
            minutes = back.toordinal() * 1440 + back.hour * 60 + back.minute
            lines.append(f"{index} {minutes} {text}\n")
    return "".join(lines).encode("ascii")


def main():
    mode, path = sys.argv[1], sys.argv[2]
    table = {"days": days, "months": months, "easter": easter, "strptime": strptime}[mode]()
    if isinstance(table, array) and sys.byteorder != "little":
        table.byteswap()
    with open(path, "wb") as f:
        f.write(table)


if __name__ == "__main__":
    main()

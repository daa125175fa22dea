#!/usr/bin/env python3
"""Checks the lines of an autoplay run against the game's rules; prints each fault, fails on any.

    hideseek --headless --autoplay --levels 50 --seed 2 --save-dir S > run.log
    tools/check-autoplay.py run.log [--save-dir S --bin build/release/hideseek] [--start-money M]

Per line: money = the previous line's money + reward + every coin field (daily=+100, shop=-500,
...); a win pays something, a loss pays nothing; the level is the one before, or one on after a
win or a skip, or the same after a retry; the modes of a map's levels follow the catalogue (the
last level of each map's stretch is the collect one); a role is Hider or Hunter, level 1 is the
hider's tutorial. With --save-dir the saved record (dump-save) must hold the last line's money and
the level after it.
"""
import argparse
import json
import re
import subprocess
import sys
from pathlib import Path

LINE = re.compile(r"^level=(\d+) map=(\S+) mode=(\S+) role=(\S+) result=(\S+) reward=(-?\d+) money=(-?\d+)(.*)$")
EXTRA = re.compile(r"(\w+)=([+-]\d+)")
FLAG = re.compile(r"(\w+)=(\d+)")


def map_of_level(maps, level):
    """(mapName, mode) of a level: the first map once, then maps 2..n round and round; the last
    level of each map's stretch is its collect level (never level 1)."""
    first = max(1, maps[0]["nextMapInterval"])
    if level <= first:
        start, entry = 0, maps[0]
    else:
        rest = maps[1:] or maps[:1]
        cycle = sum(max(1, m["nextMapInterval"]) for m in rest)
        start = first + (level - first - 1) // cycle * cycle
        for entry in rest:
            interval = max(1, entry["nextMapInterval"])
            if start + interval >= level:
                break
            start += interval
    interval = max(1, entry["nextMapInterval"])
    collect = level >= 2 and level - start == interval
    return entry["mapName"], "Collect" if collect else "Normal"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("log")
    ap.add_argument("--start-money", type=int, default=0)
    ap.add_argument("--start-level", type=int, default=None)
    ap.add_argument("--save-dir")
    ap.add_argument("--bin", default="build/release/hideseek")
    ap.add_argument("--maps", default=str(Path(__file__).resolve().parent.parent / "assets/config/maps.json"))
    args = ap.parse_args()

    faults = []
    lines = [l.rstrip("\n") for l in open(args.log, errors="replace")]
    records = []
    for n, text in enumerate(lines, 1):
        m = LINE.match(text)
        if not m:
            continue
        level, mp, mode, role, result, reward, money, rest = m.groups()
        extras = {k: int(v) for k, v in EXTRA.findall(rest)}
        flags = {k: int(v) for k, v in FLAG.findall(rest) if not rest.split(k + "=")[1].startswith(("+", "-"))}
        records.append((n, int(level), mp, mode, role, result, int(reward), int(money), extras, flags, text))
    if not records:
        print(f"{args.log}: no level lines")
        return 1

    maps = json.loads(Path(args.maps).read_text())["mapConfigs"]
    money = args.start_money
    prev = None
    for n, level, mp, mode, role, result, reward, cash, extras, flags, text in records:
        where = f"{args.log}:{n}"
        want = money + reward + sum(extras.values())
        if cash != want:
            faults.append(f"{where}: money={cash}, expected {money}+{reward}{''.join(f'{v:+d}' for v in extras.values())}={want}: {text}")
        if cash < 0:
            faults.append(f"{where}: negative money: {text}")
        if result not in ("Win", "Lose"):
            faults.append(f"{where}: result {result}: {text}")
        if result == "Win" and reward <= 0:
            faults.append(f"{where}: a win without a reward: {text}")
        if result == "Lose" and reward != 0:
            faults.append(f"{where}: a loss with a reward: {text}")
        if (mp, mode) != map_of_level(maps, level):
            faults.append(f"{where}: level {level} is {map_of_level(maps, level)} in the catalogue: {text}")
        if role not in ("Hider", "Hunter"):
            faults.append(f"{where}: role {role}: {text}")
        if level == 1 and (role != "Hider" or mode != "Normal"):
            faults.append(f"{where}: level 1 is the hider's tutorial: {text}")
        if mode == "Collect" and role != "Hider":
            faults.append(f"{where}: collect is played as hider: {text}")
        if prev is not None:
            p_level, p_result, p_flags, p_text = prev
            moved = p_result == "Win" or p_flags.get("skip") == 1
            expect = p_level + 1 if moved else p_level
            if level != expect:
                faults.append(f"{where}: level {level} after '{p_text}', expected {expect}")
            if p_text == text and result == "Win":
                faults.append(f"{where}: the same line twice: {text}")
        elif args.start_level is not None and level != args.start_level:
            faults.append(f"{where}: first level {level}, expected {args.start_level}")
        money = cash
        prev = (level, result, flags, text)

    if args.save_dir:
        last = records[-1]
        out = subprocess.run([args.bin, "dump-save", "--save-dir", args.save_dir], capture_output=True, text=True)
        text = out.stdout
        m = re.search(r"\{.*\}", text, re.S)
        if out.returncode != 0 or not m:
            faults.append(f"dump-save failed ({out.returncode}): {out.stderr.strip()[:200]}")
        else:
            record = json.loads(m.group(0))
            user = record.get("user", record)
            if user.get("money") != last[7]:
                faults.append(f"saved money {user.get('money')} but the last line says {last[7]}")
            moved = last[5] == "Win" or last[9].get("skip") == 1
            # The last line's level moves on when its victory screen is left; the run may end
            # before that.
            if user.get("level") not in ({last[1], last[1] + 1} if moved else {last[1]}):
                faults.append(f"saved level {user.get('level')} after the last line '{last[10]}'")

    for f in faults:
        print(f)
    print(f"{args.log}: {len(records)} lines, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the demo project: a small synthetic gold project of DD and RC drill holes through three
reefs, with its perimeter, reef wireframes and topography, in the layouts the import reads.

Run it from anywhere; it writes next to itself and prints the figures an import of the project
must reproduce (records of BHADD, BHARC and BHA, rows of the error files). The output is
deterministic and committed with the script.
"""
import datetime
import math
import os
import random
import sqlite3

HERE = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(13)

# Three reefs: planes dipping gently to the east, each 1 to 2 m thick, with their reef codes and
# the wireframe values of the reef-code table.
REEFS = [("A1", 3, 1150.0), ("B", 41, 1120.0), ("C", 5, 1090.0)]
REEF_THICKNESS = {"A1": 1.6, "B": 1.2, "C": 2.0}
ORIGIN_X, ORIGIN_Y = 1000.0, 2000.0


def topography(x, y):
    return 1200.0 + 8.0 * math.sin((x - ORIGIN_X) / 90.0) + 5.0 * math.sin((y - ORIGIN_Y) / 70.0)


def reef_top(code, x, y):
    base = dict((c, z) for c, _, z in REEFS)[code]
    return base - 0.08 * (x - ORIGIN_X) + 0.03 * (y - ORIGIN_Y)


def direction(bearing, dip):
    b, d = math.radians(bearing), math.radians(dip)
    return (math.sin(b) * math.cos(d), math.cos(b) * math.cos(d), -math.sin(d))


def depth_to_level(collar, bearing, dip, code, below=0.0):
    """Depth along a straight hole where it crosses the reef's top (or `below` metres under it)."""
    t = direction(bearing, dip)
    depth = 0.0
    for _ in range(60):  # the reef plane moves with x and y; a few fixed-point steps settle it
        x, y, z = (collar[i] + depth * t[i] for i in range(3))
        gap = z - (reef_top(code, x, y) - below)
        depth += gap / -t[2]
    return depth


def num(value):
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")


def interchange(values):
    """A line of the interchange CSVs: every value followed by a comma, the last one too."""
    return "".join(str(v) + "," for v in values)


def grade():
    return round(math.exp(rng.gauss(0.3, 1.1)), 2)


def make_holes(prefix, count, columns, spacing, hole_type):
    holes = []
    for i in range(count):
        x = ORIGIN_X + 40.0 + (i % columns) * spacing + rng.uniform(-8, 8)
        y = ORIGIN_Y + 40.0 + (i // columns) * spacing + rng.uniform(-8, 8)
        holes.append({"id": "%s%03d" % (prefix, i + 1), "x": round(x, 2), "y": round(y, 2),
                      "z": round(topography(x, y), 2), "type": hole_type, "area": "N%d" % (1 + i % 2)})
    return holes


def dd_surveys(hole):
    """Stations every 50 m: DD001 keeps bearing 90 and dip 60 (the hand-computed hole); the others
    start steep and drift a little."""
    if hole["id"] == "DD001":
        return [(at, 90.0, 60.0) for at in (0.0, 50.0, 100.0, 150.0)]
    bearing, dip = rng.uniform(0, 360), rng.uniform(65, 88)
    stations = []
    for at in (0.0, 50.0, 100.0, 150.0):
        stations.append((at, round(bearing % 360, 1), round(dip, 1)))
        bearing += rng.uniform(-3, 3)
        dip -= rng.uniform(0, 2)
    return stations


def reef_zones(hole, bearing, dip, codes):
    collar = (hole["x"], hole["y"], hole["z"])
    zones = []
    for code in codes:
        top = depth_to_level(collar, bearing, dip, code)
        bottom = depth_to_level(collar, bearing, dip, code, REEF_THICKNESS[code])
        zones.append((code, round(top, 2), round(bottom, 2)))
    return zones


def assays_around(zones, step, margin):
    """Samples of `step` metres from `margin` above the first reef to `margin` below the last."""
    start = math.floor(zones[0][1] - margin)
    end = math.ceil(zones[-1][2] + margin)
    samples, depth = [], float(start)
    while depth < end:
        samples.append((depth, depth + step))
        depth += step
    return samples


def merged_pieces(files):
    """The pieces between neighbouring boundaries of the files' intervals that some file covers."""
    bounds = sorted({b for intervals in files for interval in intervals for b in interval})
    return sum(1 for a, b in zip(bounds, bounds[1:]) if any(f <= a and t >= b for intervals in files
                                                               for f, t in intervals))


def main():
    dd = make_holes("DD", 20, 5, 110.0, "DD")
    rc = make_holes("RC", 12, 4, 140.0, "RC")
    dd[0].update(x=ORIGIN_X, y=ORIGIN_Y, z=1200.0)

    ddcol, ddsur, ddass, ddzone = [], [], [], []
    bhadd_records = 0
    for hole in dd:
        ddcol.append(interchange([hole["id"], num(hole["x"]), num(hole["y"]), num(hole["z"]), "DD", hole["area"]]))
        stations = dd_surveys(hole)
        # The database keeps dips negative downwards; the import turns them positive.
        ddsur.extend(interchange([hole["id"], num(at), num(brg), num(-dip)]) for at, brg, dip in stations)
        zones = reef_zones(hole, stations[0][1], stations[0][2], ["A1", "B", "C"])
        ddzone.extend(interchange([hole["id"], num(f), num(t), code, "Y"]) for code, f, t in zones)
        samples = assays_around(zones, 1.0, 3.0)
        hole.update(bearing=stations[0][1], dip=stations[0][2], zones=zones, assays=[], stations=stations)
        for k, (f, t) in enumerate(samples):
            au = -1 if (hole["id"] in ("DD004", "DD013") and k in (2, 3)) else grade()
            ddass.append(interchange([hole["id"], num(f), num(t), num(au), "Y"]))
            hole["assays"].append((f, t, au))
        if hole["id"] == "DD007":  # a sample booked twice over a shorter interval: it overlaps
            f, t = samples[5]
            ddass.append(interchange([hole["id"], num(f + 0.5), num(t + 0.5), num(grade()), "Y"]))
        bhadd_records += merged_pieces([samples, [(f, t) for _, f, t in zones]])
    # Assays of a hole whose collar was never captured.
    ddass.extend(interchange(["DD099", num(f), num(f + 1), num(grade()), "Y"]) for f in (40.0, 41.0))

    rccol, rcass, rczone = [], [], []
    bharc_records = 0
    for hole in rc:
        rccol.append(interchange([hole["id"], num(hole["x"]), num(hole["y"]), num(hole["z"]), "RC", hole["area"]]))
        zones = reef_zones(hole, 0.0, 90.0, ["A1"])
        end = math.ceil(zones[-1][2] + 6.0)
        samples = [(float(d), float(d + 2)) for d in range(0, int(end), 2)]
        hole.update(bearing=0.0, dip=90.0, zones=zones, assays=[(f, t, grade() if f > 10 else 0.05) for f, t in samples])
        rcass.extend(interchange([hole["id"], num(f), num(t), num(au), "Y"]) for f, t, au in hole["assays"])
        rczone.extend(interchange([hole["id"], num(f), num(t), code, "Y"]) for code, f, t in zones)
        bharc_records += merged_pieces([samples, [(f, t) for _, f, t in zones]])

    write("ddcol.csv", ddcol)
    write("ddsur.csv", ddsur)
    write("ddass.csv", ddass)
    write("ddzone.csv", ddzone)
    write("rccol.csv", rccol)
    write("rcass.csv", rcass)
    write("rczone.csv", rczone)
    write_perimeter()
    write_wireframes()
    write_bha_export(dd)
    write("reef_4.txt", [code for code, _, _ in REEFS])
    write("domtype.txt", [" 1"])
    composites = write_composites(dd + rc)
    write_domain_perimeters()
    write_starting_model()
    write_flag_parameters()
    write_dip_parameters()
    write_weathering_and_porosity()
    write_kriged_model()
    write_proportion_model()
    means = write_start_model(composites)
    write_site_database()
    write("nsr_fin.txt", ["27.550,19.774"])  # the site's copper and gold price factors
    write_parameters()
    write("cur_cutoff.txt", [str(len(CUTOFFS))] + [num(c) for c in CUTOFFS])
    write("default_sg.txt", ["2.7"])  # the project's density, which the resource tables offer
    write_site_bench()
    write_site_chain_inputs()
    write_fault_blocks()
    write_site_exports(dd)
    write_tailings()
    write_information_effect_inputs()
    write_entry_point_inputs(dd)
    recon_figures = write_block_recon()

    print("DD holes %d, RC holes %d" % (len(dd), len(rc)))
    print("BHADD records %d (DD007 overlap left out)" % (bhadd_records - 0))
    print("BHARC records %d" % bharc_records)
    print("BHA records %d" % (bhadd_records + bharc_records))
    print("dderror rows: DD007 SAMPLE1 overlap, DD099 SAMPLE1 no collar; rcerror rows: none")
    for code, _, _ in REEFS:
        for dom, (x0, x1) in DOMAIN_BANDS.items():
            print("compall1: reef %s domain %d: %d composites" %
                  (code, dom, sum(1 for c in composites if c[4] == code and x0 <= c[1] < x1)))
    for dom, mean in means.items():
        print("A1_pgrm_ALL1: domain %d: GM_AU and LM_AU %s" % (dom, num(mean)))
    for line in recon_figures:
        print(line)


def write_perimeter():
    corners = [(960, 1960), (1560, 1960), (1560, 2500), (960, 2500)]
    lines = ["# project perimeter: one closed string", "PVALUE, PTN, XP, YP, ZP"]
    for ptn, (x, y) in enumerate(corners + corners[:1], start=1):
        lines.append("1, %d, %s, %s, %s" % (ptn, num(x), num(y), num(1200)))
    write("resbdyst.asc", lines)


def grid_surface(level, nx, ny, x0, y0, dx, dy, first_pid):
    points, triangles = [], []
    for j in range(ny):
        for i in range(nx):
            x, y = x0 + i * dx, y0 + j * dy
            points.append((first_pid + j * nx + i, x, y, round(level(x, y), 3)))
    for j in range(ny - 1):
        for i in range(nx - 1):
            a = first_pid + j * nx + i
            b, c, d = a + 1, a + nx, a + nx + 1
            triangles.extend([(a, b, d), (a, d, c)])
    return points, triangles


def slab_solid(top, thickness, nx, ny, x0, y0, dx, dy, first_pid):
    """A closed solid between the surface `top` and the one `thickness` below it: both grids and the
    four side walls, so that every edge belongs to two triangles."""
    upper, upper_tris = grid_surface(top, nx, ny, x0, y0, dx, dy, first_pid)
    below = first_pid + nx * ny
    lower, lower_tris = grid_surface(lambda x, y: top(x, y) - thickness, nx, ny, x0, y0, dx, dy, below)
    triangles = upper_tris + [(a, c, b) for a, b, c in lower_tris]
    rim = ([j * nx for j in range(ny)] + [(ny - 1) * nx + i for i in range(1, nx)] +
           [j * nx + nx - 1 for j in range(ny - 2, -1, -1)] + [i for i in range(nx - 2, 0, -1)])
    for k, p in enumerate(rim):
        q = rim[(k + 1) % len(rim)]
        a, b = first_pid + p, first_pid + q
        triangles += [(a, b, below + q), (a, below + q, below + p)]
    return upper + lower, triangles


def write_wireframes():
    points, triangles = [], []
    for code, value, _ in REEFS:
        pts, tris = slab_solid(lambda x, y, c=code: reef_top(c, x, y), REEF_THICKNESS[code], 4, 4, 950, 1950,
                               200, 200, len(points) + 1)
        points += pts
        triangles += [(a, b, c, value) for a, b, c in tris]
    write("reef_pt.asc", ["# reef wireframe points", "PID, XP, YP, ZP"] +
          ["%d, %s, %s, %s" % (p, num(x), num(y), num(z)) for p, x, y, z in points])
    write("reef_tr.asc", ["# reef wireframe triangles; WFVALUE identifies the reef", "TRIANGLE, PID1, PID2, PID3, WFVALUE"] +
          ["%d, %d, %d, %d, %s" % (n, a, b, c, num(v + 0.4)) for n, (a, b, c, v) in enumerate(triangles, start=1)])
    pts, tris = grid_surface(topography, 7, 7, 950, 1950, 100, 100, 1)
    write("topo_pt.asc", ["# topography points", "PID, XP, YP, ZP"] +
          ["%d, %s, %s, %s" % (p, num(x), num(y), num(z)) for p, x, y, z in pts])
    write("topo_tr.asc", ["# topography triangles", "TRIANGLE, PID1, PID2, PID3"] +
          ["%d, %d, %d, %d" % (n, a, b, c) for n, (a, b, c) in enumerate(tris, start=1)])


def write_fault_blocks():
    """Two fault blocks as Surpac DTMs with their string files: closed boxes from Z 1000 to 1250 over
    the west (X 950 to 1300) and the east (X 1300 to 1560) of the project, Y 1950 to 2550."""
    corners = [(0, 0), (1, 0), (1, 1), (0, 1)]
    triangles = [(1, 3, 2), (1, 4, 3), (5, 6, 7), (5, 7, 8), (1, 2, 6), (1, 6, 5), (2, 3, 7), (2, 7, 6),
                 (3, 4, 8), (3, 8, 7), (4, 1, 5), (4, 5, 8)]
    for name, (x0, x1) in (("fb1", (950.0, 1300.0)), ("fb2", (1300.0, 1560.0))):
        points = [(x0 + i * (x1 - x0), 1950.0 + j * 600.0, z) for z in (1000.0, 1250.0) for i, j in corners]
        write(name + ".dtm", ["%s.dtm,14-Dec-26,,ssi_styles:styles.ssi" % name,
                              "0,           0.000,           0.000,           0.000,           0.000,"
                              "           0.000,           0.000",
                              "OBJECT, 1,",
                              "TRISOLATION, 1, neighbours=no,validated=true,closed=yes"] +
              ["%d, %d, %d, %d, 0, 0, 0," % (n, a, b, c) for n, (a, b, c) in enumerate(triangles, start=1)] +
              ["END"])
        # Surpac writes Y before X.
        write(name + ".str", ["%s.str,14-Dec-26,,ssi_styles:styles.ssi" % name,
                              "0,           0.000,           0.000,           0.000,           0.000,"
                              "           0.000,           0.000"] +
              ["1, %.3f, %.3f, %.3f," % (y, x, z) for x, y, z in points] +
              ["0, 0.000, 0.000, 0.000,", "0, 0.000, 0.000, 0.000, END"])


def write_bha_export(dd):
    """bha.csv as the borehole-database program exports it: a header, then one sample per line."""
    lines = ["Borehole,X Collar,Y Collar,Z Collar,From,To,Reef Type,AU,U"]
    for hole in dd[:5]:
        for k in range(4):
            lines.append("%s,%s,%s,%s,%s,%s,%s,%s,%s" % (hole["id"], num(hole["x"]), num(hole["y"]), num(hole["z"]),
                                                      num(60 + k), num(61 + k), "A1", num(grade()), num(0.01)))
    write("bha.csv", lines)


def write_site_exports(dd):
    """The DD holes as the site database of site profile 2 exports them for the site import (and so
    for grade control's "Update BHA File"): collars, assays (a missing assay left empty), surveys with
    the stations of the DD files (dips negative downwards) and the reef zones as stratigraphy."""
    collars = ["HOLEID,VDK_EAST,VDK_NORTH,VDK_RL,PROJECTCODE,DRILL_TYPE"]
    assays = ["HOLEID,SAMPLEID,SAMPFROM,SAMPTO,Au_ppm_BEST,PROJECTCODE,Res_Zone,Res_Flag,Res_Use,SAMPLETYPE"]
    surveys = ["HOLEID,DEPTH,VDK_AZIMUTH,DIP,PROJECTCODE"]
    strata = ["HOLEID,GEOLFROM,GEOLTO,PROJECTCODE,Strat_ID"]
    sample = 0
    for hole in dd:
        hid = hole["id"]
        collars.append("%s,%s,%s,%s,DEMO,Core" % (hid, num(hole["x"]), num(hole["y"]), num(hole["z"])))
        for f, t, au in hole["assays"]:
            sample += 1
            assays.append("%s,S%05d,%s,%s,%s,DEMO,,,Y,DD" % (hid, sample, num(f), num(t), num(au) if au >= 0 else ""))
        surveys.extend("%s,%s,%s,%s,DEMO" % (hid, num(at), num(brg), num(-dip)) for at, brg, dip in hole["stations"])
        strata.extend("%s,%s,%s,DEMO,%s" % (hid, num(f), num(t), code) for code, f, t in hole["zones"])
    write("collar file.csv", collars)
    write("assay file.csv", assays)
    write("survey file.csv", surveys)
    write("stratigraphy file.csv", strata)
    write_grade_control_levels()


# The level band of site profile 2's grade control (level.txt: the top level, a comma, the base level,
# as "Grade Control Options" keeps them) on the demo's ground: above the highest collar (the
# topography reaches 1213 m) and below the deepest sample (the holes end above 1000 m), so that
# "Update BHA File" keeps every sample. The form's design levels, 966 and 939, lie below them all.
GRADE_CONTROL_LEVELS = (1250.0, 950.0)


def write_grade_control_levels():
    write("level.txt", [",".join(num(level) for level in GRADE_CONTROL_LEVELS)])


# What the variography reads that earlier steps make (scripts/install-demo loads these files):
# composites, domain and dip-domain perimeters per reef and a starting variogram model.
# Domains split the project area at X 1300 into DOM 1 (west) and DOM 2 (east); the soft domains 101
# and 102 are smaller areas inside them; one dip domain (COLOUR 1) covers the whole area.
DOMAIN_BANDS = {1: (960.0, 1300.0), 2: (1300.0, 1560.0)}
SOFT_DOMAINS = {101: (1000.0, 1200.0, 2100.0, 2300.0), 102: (1350.0, 1500.0, 2100.0, 2300.0)}
AREA_Y = (1960.0, 2500.0)


def write_composites(holes):
    """compall1: one composite per hole and reef zone, at the middle of the zone along the straight
    hole, with the length-weighted mean AU of the assays over the zone (missing assays left out),
    the channel width CW in cm and the accumulation CMGT = AU x CW."""
    rows = []
    for hole in holes:
        t = direction(hole["bearing"], hole["dip"])
        for code, top, bottom in hole["zones"]:
            weight = total = 0.0
            for f, to, au in hole["assays"]:
                overlap = min(to, bottom) - max(f, top)
                if overlap > 0 and au >= 0:
                    weight += overlap
                    total += overlap * au
            if weight == 0:
                continue
            au = round(total / weight, 3)
            middle = (top + bottom) / 2
            x, y, z = (round((hole["x"], hole["y"], hole["z"])[i] + middle * t[i], 2) for i in range(3))
            length = round(bottom - top, 2)
            cw = round(length * 100, 1)
            rows.append((hole["id"], x, y, z, code, au, round(au * cw, 2), cw, length))
    write("compall1.asc", ["# composites of every hole and reef (compall1)",
                           "BHID;A8, X, Y, Z, REEF;A8, AU, CMGT, CW, LENGTH"] +
          ["%s, %s, %s, %s, %s, %s, %s, %s, %s" % (r[0], num(r[1]), num(r[2]), num(r[3]), r[4], num(r[5]),
                                                   num(r[6]), num(r[7]), num(r[8])) for r in rows])
    return rows


def rectangle(pvalue, x0, x1, y0, y1, z, extra):
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    return ["%d, %d, %s, %s, %s%s" % (pvalue, ptn, num(x), num(y), num(z), "".join(", %d" % v for v in extra))
            for ptn, (x, y) in enumerate(corners, start=1)]


# The tailings dam of the tailings reconciliation: flat surveys at 104 (previous) and 100 (current)
# over X 990-1110, Y 1990-2110, the dam's base at 95; the mining footprint X 1000-1050 and the mined
# perimeter X 1000-1025, both over Y 2000-2100; a model of 5 x 5 x 20 m cells (Z 90-110) over the
# footprint with AU 2 west of X 1010 and 4 east of it, U .1; and the reconciliation's ten names.
TAILINGS_SURFACES = (("tprev", 104.0, 1), ("tcur", 100.0, 5), ("tbase", 95.0, 9))


def write_tailings():
    for name, level, first in TAILINGS_SURFACES:
        corners = [(990, 1990), (1110, 1990), (1110, 2110), (990, 2110)]
        write(name + "_pt.asc", ["# tailings survey %s at %s" % (name, num(level)), "PID, XP, YP, ZP"] +
              ["%d, %s, %s, %s" % (first + k, num(x), num(y), num(level)) for k, (x, y) in enumerate(corners)])
        write(name + "_tr.asc", ["# tailings survey %s: two triangles" % name, "TRIANGLE, PID1, PID2, PID3",
                                 "1, %d, %d, %d" % (first, first + 1, first + 2),
                                 "2, %d, %d, %d" % (first, first + 2, first + 3)])
    write("tfoot.asc", ["# tailings mining footprint", "PVALUE, PTN, XP, YP, ZP"] +
          rectangle(1, 1000, 1050, 2000, 2100, 100, []))
    write("tmper.asc", ["# tailings mined perimeter", "PVALUE, PTN, XP, YP, ZP"] +
          rectangle(1, 1000, 1025, 2000, 2100, 100, []))
    cells = []
    for i in range(10):
        for j in range(20):
            x, y = 1002.5 + 5 * i, 2002.5 + 5 * j
            cells.append(", ".join(num(v) for v in (x, y, 100, 5, 5, 20, 2 if x < 1010 else 4, 0.1)))
    write("tailmod.asc", ["# tailings model: 5 x 5 x 20 m cells", "XC, YC, ZC, XINC, YINC, ZINC, AU, U"] + cells)
    write("recon_tailings_def.txt", ["tailmod", "", "", "", "tmper", "tmper", "tfoot", "tprev_tr", "tcur_tr",
                                     "tbase_tr"])


# The information effect of reef A1 (post-processing): per hard domain an area where the future
# grade-control drilling is laid out as a dummy grid, tagged with the search parameters to use
# (REFNUM: the Spar row of the domain, dip domain 1) and the reef whose data informs it; and the
# post-processing panel's saved settings (def_post.txt): SMU blocks of 10 x 10 x 2 m, a model of
# 30 x 30 x 65 of them over each area (from the panel's Z origin, the grade prototype's, up through
# every reef: MODEL_LEVELS below), a dummy grid of 5 x 5 m, each block discretised by 5 x 5 x 1 points.
INFO_AREAS = {1: (1000.0, 1200.0, 2100.0, 2300.0), 2: (1360.0, 1520.0, 2100.0, 2300.0)}


def write_information_effect_inputs():
    lines = ["# information-effect perimeters of reef A1 (DOM, REFNUM, USEREEF as the perimeter step stores them)",
             "XP, YP, ZP, COLOUR, PVALUE, PTN, DOM, REFNUM, USEREEF;A8"]
    for dom, (x0, x1, y0, y1) in INFO_AREAS.items():
        level = num(reef_top("A1", (x0 + x1) / 2, (y0 + y1) / 2))
        for ptn, (x, y) in enumerate([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], start=1):
            lines.append("%s, %s, %s, 1, %d, %d, %d, %d, A1" % (num(x), num(y), level, dom, ptn, dom, dom * 10 + 1))
    write("A1info_per.asc", lines)
    # The same perimeters as the site draws them for the import ("InformationEffect Perimeter" of Data
    # Compilation reads <reef>infost.asc and makes <reef>info_per from it).
    write("A1infost.asc", lines)
    write("def_post.txt", ["10,10,2,30,30,%d,5,5,1,5,5,1" % MODEL_LEVELS])


# The hard-domain and dip-domain perimeters are drawn 20 m beyond the project area on its outer sides,
# as a geologist draws them: the steps give a cell to the domain whose perimeter holds the cell's centre,
# and a model's cells along the reef's edge reach up to half a cell beyond it - half a diagonal (14 m
# for the 20 m grade cells) where the model's axes are turned against the perimeters, as in the rotated
# frame of set_rotate.txt. Drawn along the edge, such a cell would hold reef in no domain.
PERIMETER_MARGIN = 20.0


def widened(x0, x1):
    """A band's X range with the margin added on the sides that are the project area's edges."""
    return (x0 - PERIMETER_MARGIN if x0 == DOMAIN_BANDS[1][0] else x0,
            x1 + PERIMETER_MARGIN if x1 == DOMAIN_BANDS[2][1] else x1)


def write_domain_perimeters():
    south, north = AREA_Y[0] - PERIMETER_MARGIN, AREA_Y[1] + PERIMETER_MARGIN
    for code, _, _ in REEFS:
        level = reef_top(code, 1260.0, 2230.0)
        # The colour carries the domain code as the geologist draws it: d for hard domain d, 30 + d
        # for its soft domain; SYMBOL and LSTYLE as the design window writes them.
        lines = ["# domain perimeters of reef %s: DOM 1 and 2 hard (COLOUR 1, 2), 101 and 102 soft (COLOUR 31, 32)"
                 % code, "PVALUE, PTN, XP, YP, ZP, DOM, COLOUR, SYMBOL, LSTYLE"]
        for dom, band in DOMAIN_BANDS.items():
            x0, x1 = widened(*band)
            lines += rectangle(dom, x0, x1, south, north, level, (dom, dom, 0, 1))
        for dom, (x0, x1, y0, y1) in SOFT_DOMAINS.items():
            lines += rectangle(dom, x0, x1, y0, y1, level, (dom, dom - 70, 0, 1))
        write("%sdom_per.asc" % code, lines)
        write("%sdipdom_per.asc" % code,
              ["# dip-domain perimeters of reef %s: PVALUE is the dip domain (COLOUR); DOM 0, as it spans both "
               "hard domains" % code, "PVALUE, PTN, XP, YP, ZP, COLOUR, SYMBOL, LSTYLE, DOM"] +
              rectangle(1, *widened(DOMAIN_BANDS[1][0], DOMAIN_BANDS[2][1]), south, north, level, (1, 0, 1, 0)))


def write_starting_model():
    """vparA1_AU_ALL1: a model for domains 1 and 2 of dip domain 1 (VREFNUM 11 and 21), sill 1 each,
    turned 35 degrees about Z like the search ellipses of reef A1."""
    fields = ["VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1", "VAXIS2", "VAXIS3", "NUGGET", "ST1",
              "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2", "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"]
    records = [(11, 35, 0, 0, 3, 1, 2, 0.3, 1, 60, 40, 5, 0.5, 1, 150, 100, 10, 0.2),
               (21, 35, 0, 0, 3, 1, 2, 0.2, 1, 80, 50, 5, 0.8, 0, 0, 0, 0, 0)]
    write("vparA1_AU_ALL1.asc", ["# starting variogram model of reef A1, AU, composites ALL1", ", ".join(fields)] +
          [", ".join(num(v) for v in r) for r in records])


def write_flag_parameters():
    """sparf and eparf: the search and estimation parameters of the grade-control chain's flag estimate
    (the block-model method of the start models). The chain rewrites SDIST1-3 from its form and
    VALUE_IN with the flag field; the estimate copies the nearest sample's flag (IMETHOD 1)."""
    write("sparf.asc", ["# search parameters of the flag estimate: one ellipsoid, the nearest sample",
                        "SREFNUM, SMETHOD, SDIST1, SDIST2, SDIST3, SANGLE1, SANGLE2, SANGLE3, SAXIS1, SAXIS2, "
                        "SAXIS3, MINNUM1, MAXNUM1",
                        "1, 2, 6, 9, 3, 0, 0, 0, 3, 1, 3, 1, 1"])
    write("eparf.asc", ["# estimation parameters of the flag estimate: the nearest sample's flag",
                        "VALUE_IN;A8, VALUE_OU;A8, SREFNUM, IMETHOD",
                        "HFLAG, , 1, 1"])


def write_dip_parameters():
    """spardip and epardip: the search and estimation parameters of the dip interpolation ("Add
    Dip/VT/CW"). Each start-model cell takes the dip (SDIP into DIP) and dip direction of the nearest
    dip point within 300 m; the dip points lie on the reef solid's faces, at most about 150 m apart."""
    write("spardip.asc", ["# search parameters of the dip interpolation: one sphere of 300 m, the nearest dip point",
                          "SREFNUM, SMETHOD, SDIST1, SDIST2, SDIST3, SANGLE1, SANGLE2, SANGLE3, SAXIS1, SAXIS2, "
                          "SAXIS3, MINNUM1, MAXNUM1",
                          "1, 2, 300, 300, 300, 0, 0, 0, 3, 1, 3, 1, 1"])
    write("epardip.asc", ["# estimation parameters of the dip interpolation: the nearest point's dip and dip direction",
                          "VALUE_IN;A8, VALUE_OU;A8, SREFNUM, IMETHOD",
                          "SDIP, DIP, 1, 1",
                          "DIPDIRN, , 1, 1"])


def write_weathering_and_porosity():
    """The weathering surfaces of "Add Pcode/SG/Dissol" (flat, over the whole project): laterite above
    1150, oxide 1140 to 1150, transition 1130 to 1140, fresh rock below 1130; and the porosity
    perimeters of reef A1: perimeter 1 over X 960 to 1160, perimeter 2 over X 1160 to 1360 (Y 1960 to
    2500 both)."""
    for name, level in (("wz_b_lat", 1150), ("wz_b_ox", 1140), ("wz_b_tran", 1130)):
        corners = [(900, 1900), (1700, 1900), (1700, 2600), (900, 2600)]
        write(name + "_pt.asc", ["# weathering surface " + name + " at Z " + num(level), "PID, XP, YP, ZP"] +
              ["%d, %s, %s, %s" % (p, num(x), num(y), num(level)) for p, (x, y) in enumerate(corners, start=1)])
        write(name + "_tr.asc", ["# its two triangles", "TRIANGLE, PID1, PID2, PID3", "1, 1, 2, 3", "2, 1, 3, 4"])
    lines = ["# porosity perimeters of reef A1", "PVALUE, PTN, XP, YP, ZP"]
    for pvalue, (x0, x1) in enumerate([(960, 1160), (1160, 1360)], start=1):
        for ptn, (x, y) in enumerate([(x0, 1960), (x1, 1960), (x1, 2500), (x0, 2500)], start=1):
            lines.append("%d, %d, %s, %s, 0" % (pvalue, ptn, num(x), num(y)))
    write("A1por_per.asc", lines)


def write_kriged_model():
    """krigA1: a small kriged model for the resource table, four cells inside the project perimeter
    and one east of it (X 1700)."""
    cells = [(1000, 2000, 1, 2.7, 0.4), (1100, 2100, 0.5, 2.7, 1.2), (1200, 2200, 0, 0, 2.5),
             (1300, 2300, 1, 3, 0.8), (1700, 2300, 1, 2.7, 9)]
    write("krigA1.asc", ["# kriged model of reef A1 for the resource table: 20 x 20 x 2 m cells",
                         "XC, YC, ZC, XINC, YINC, ZINC, PROPG, SG, AU"] +
          [", ".join(num(v) for v in (x, y, 1200, 20, 20, 2, prop, sg, au)) for x, y, prop, sg, au in cells])


def write_proportion_model():
    """gtA1: a small proportion model for the grade-tonnage table and the Whittle outputs, two cells
    inside the project perimeter and one east of it (X 1700); classes 1 to 7 (TPk, GPk)."""
    fields = ["XC", "YC", "ZC", "IJK", "XINC", "YINC", "ZINC", "RCLASS", "PCODE", "DISSOL", "SG", "WSG", "CW"]
    fields += ["TP%d" % k for k in range(1, 8)] + ["GP%d" % k for k in range(1, 8)] + ["AU", "TOTTP"]
    cells = [(1000, 2000, 0, 2.5, 2, [0.5, 0, 0, 0.5, 0, 0, 0], [0.2, 0, 0, 1, 0, 0, 0], 0.6, 1),
             (1200, 2200, 1, 0, 1, [0, 0.75, 0, 0, 0, 0, 0.25], [0, 0.6, 0, 0, 0, 0, 4], 1.45, 1),
             (1700, 2300, 2, 2.7, 1, [1, 0, 0, 0, 0, 0, 0], [9, 0, 0, 0, 0, 0, 0], 9, 1)]
    lines = ["# proportion model of reef A1 for the grade-tonnage table: 20 x 20 x 2 m cells", ", ".join(fields)]
    for x, y, ijk, sg, cw, tp, gp, au, tottp in cells:
        values = [x, y, 1200, ijk, 20, 20, 2, 1, 3, 0, sg, 2.2, cw] + tp + gp + [au, tottp]
        lines.append(", ".join(num(v) for v in values))
    write("gtA1.asc", lines)


# The start model of the kriging run for reef A1 (A1_pgrm_ALL1): one 20 x 20 x 2 m cell per column of
# the project area, on the level of the middle of the reef at the column's centre. The prototype is
# X 960, Y 1960, Z 1100 with 30 x 27 x 35 cells; scripts/install-demo turns the cell list into the
# model (protom, ijkgen, sort).
START_MODEL_ORIGIN = (960.0, 1960.0, 1100.0)
START_MODEL_CELL = (20.0, 20.0, 2.0)
START_MODEL_COUNTS = (30, 27, 35)


def write_start_model(composites):
    """A1_pgrm_ALL1.asc: the cells with PROPGR (the reef's 1.6 m of the 2 m cell) and the global and
    local means of AU, both the mean of the domain's A1 composites (the demo has no local-mean run)."""
    means = {}
    for dom, (x0, x1) in DOMAIN_BANDS.items():
        grades = [c[5] for c in composites if c[4] == "A1" and x0 <= c[1] < x1]
        means[dom] = round(sum(grades) / len(grades), 3)
    x0, y0, z0 = START_MODEL_ORIGIN
    dx, dy, dz = START_MODEL_CELL
    lines = ["# start model of the kriging run, reef A1, composites ALL1 (cell list; see scripts/install-demo)",
             "XC, YC, ZC, PROPGR, GM_AU, LM_AU"]
    for i in range(START_MODEL_COUNTS[0]):
        for j in range(START_MODEL_COUNTS[1]):
            x, y = x0 + (i + 0.5) * dx, y0 + (j + 0.5) * dy
            middle = reef_top("A1", x, y) - REEF_THICKNESS["A1"] / 2
            z = z0 + (math.floor((middle - z0) / dz) + 0.5) * dz
            mean = means[1 if x < DOMAIN_BANDS[1][1] else 2]
            lines.append(", ".join(num(v) for v in (x, y, z, REEF_THICKNESS["A1"] / dz, mean, mean)))
    write("A1_pgrm_ALL1.asc", lines)
    return means


# The site database of site profile 6 (grade control): blast holes of bench 3970 with their assays,
# surveys and mineral zones, and a few exploration holes. It is written without the random
# generator, so that the files above stay as they are. The layout is the workbench's own
# (src/sitesuite/menu_import/site_database.cpp); a test checks that the two agree.
SITE_TEXT, SITE_NUMBER, SITE_DATE = "VARCHAR(%d)", "DOUBLE", "DATETIME"
SITE_TABLES = [
    ("COLLAR", [("BHID", 16), ("XCOLLAR", 0), ("YCOLLAR", 0), ("ZCOLLAR", 0), ("LENGTH", 0), ("SUBDRILL", 0),
                ("COMMENT", 50), ("STATUS", 4), ("BHTYPE", 4), ("DATE", None)]),
    ("ASSAY", [("BHID", 16), ("FROM", 0), ("TO", 0), ("SAMPLEID", 16), ("METHOD", 8), ("SSIZE", 0), ("TYPE", 8),
               ("ASS_USE", 4), ("AUTOT", 0), ("AUCN", 0), ("CUTOT", 0), ("CUCN", 0), ("CUAS", 0), ("FETOT", 0),
               ("STOT", 0), ("PH", 0), ("LAB", 16)]),
    ("SURVEY", [("BHID", 16), ("AT", 0), ("BRG", 0), ("DIP", 0)]),
    ("GEOLOGY", [("BHID", 16), ("FROM", 0), ("TO", 0), ("LITH", 8)]),
    ("DH Collar", [("Hole_ID", 16), ("Orig_East", 0), ("Orig_North", 0), ("Orig_RL", 0), ("Hole_Type", 4)]),
    ("DH Assay", [("Hole_ID", 16), ("mFrom", 0), ("mTo", 0), ("SampleID", 16), ("Sample_Type", 8), ("ASS_USE", 4),
                  ("AuTotal_ppm", 0), ("AuCyanide_ppm", 0), ("CuTotal_pct", 0), ("CuCyanide_pct", 0),
                  ("CuSulfuric_pct", 0), ("Fe_pct", 0), ("STotal_pct", 0)]),
    ("DH Survey", [("Hole_ID", 16), ("Depth", 0), ("Orig_Azimuth", 0), ("Dip", 0)]),
    ("DH Litho", [("Hole_ID", 16), ("mFrom", 0), ("mTo", 0), ("Lith", 8)]),
]


def access_date(year, month, day):
    """A date as the database keeps it: days since 30 December 1899."""
    return float((datetime.date(year, month, day) - datetime.date(1899, 12, 30)).days)


# The rest of the blast on bench 3970 over the zone SS: vertical holes of 11.5 m (1.5 m subdrill) on a
# staggered pattern of 5 x 5 m, rows every 5 m from Y 2000 to 2020, holes every 5 m along a row, the
# rows at Y 2005 and 2015 set over by half a spacing (X 997.5 to 1022.5), the others at X 1000 to
# 1020 round the first six holes. Each is sampled over 0-5 m (logged oxide, OX) and 5-10 m
# (supergene, SS). Per sample: AUTOT (ppm) and CUTOT (%); the gold grades of a hole's two samples
# average to its 10 m composite: 0.4, 0.35; 1.1, 1.2, 0.8, 0.6, 0.5, 0.4; 0.7, 0.5; 1.3, 1.5, 1.0,
# 0.8, 0.6, 0.5; 1.2, 1.0, 0.9, 0.7, 0.6 row by row from the south-west.
SITE_BLAST = [
    ("B3970-007", 1015.0, 2000.0, (0.5, 0.8), (0.3, 1.2)),
    ("B3970-008", 1020.0, 2000.0, (0.4, 0.7), (0.3, 1.1)),
    ("B3970-009", 997.5, 2005.0, (1.3, 1.0), (0.9, 1.4)),
    ("B3970-010", 1002.5, 2005.0, (1.0, 0.9), (1.4, 1.5)),
    ("B3970-011", 1007.5, 2005.0, (0.9, 0.8), (0.7, 1.3)),
    ("B3970-012", 1012.5, 2005.0, (0.5, 0.7), (0.7, 1.2)),
    ("B3970-013", 1017.5, 2005.0, (0.6, 0.6), (0.4, 1.0)),
    ("B3970-014", 1022.5, 2005.0, (0.3, 0.6), (0.5, 0.9)),
    ("B3970-015", 1015.0, 2010.0, (0.8, 0.9), (0.6, 1.3)),
    ("B3970-016", 1020.0, 2010.0, (0.4, 0.7), (0.6, 1.1)),
    ("B3970-017", 997.5, 2015.0, (1.5, 1.1), (1.1, 1.6)),
    ("B3970-018", 1002.5, 2015.0, (1.8, 1.2), (1.2, 1.6)),
    ("B3970-019", 1007.5, 2015.0, (0.9, 1.0), (1.1, 1.4)),
    ("B3970-020", 1012.5, 2015.0, (1.0, 0.8), (0.6, 1.3)),
    ("B3970-021", 1017.5, 2015.0, (0.5, 0.7), (0.7, 1.1)),
    ("B3970-022", 1022.5, 2015.0, (0.6, 0.6), (0.4, 1.0)),
    ("B3970-023", 1000.0, 2020.0, (1.1, 1.0), (1.3, 1.5)),
    ("B3970-024", 1005.0, 2020.0, (1.2, 0.9), (0.8, 1.4)),
    ("B3970-025", 1010.0, 2020.0, (0.8, 0.8), (1.0, 1.3)),
    ("B3970-026", 1015.0, 2020.0, (0.6, 0.7), (0.8, 1.2)),
    ("B3970-027", 1020.0, 2020.0, (0.7, 0.6), (0.5, 1.0)),
]
# The soluble shares of a blast sample's assays by its zone: cyanide-soluble gold AUCN of AUTOT,
# cyanide-soluble copper CUCN and acid-soluble copper CUAS of CUTOT (oxide: 3/4 of the gold and 0.7 of
# the copper dissolve in cyanide, which gives its recoveries of 75 and 70 %).
OXIDE_SHARES = (0.75, 0.7, 0.5)
SUPERGENE_SHARES = (0.3, 0.3, 0.2)


def blast_assays(grades, shares):
    """AUTOT, AUCN, CUTOT, CUCN, CUAS of a blast sample from its gold and copper grades."""
    autot, cutot = grades
    return (autot, round(autot * shares[0], 4), cutot, round(cutot * shares[1], 4), round(cutot * shares[2], 4))


def site_database_rows():
    """The rows of each table. The first blast holes: four drilled holes of 10 m (two 5 m samples
    each, the mineral zone of each sample logged over the same interval) and two planned holes as the
    pattern design saves them; then the rest of the blast (SITE_BLAST below); and two diamond-drill
    holes and one reverse-circulation hole. B3970-004 is drilled at bearing 90, dip 60, so that its
    sample positions can be worked by hand; B3970-003's second sample has no acid-soluble copper assay
    (-1)."""
    drilled = access_date(2026, 7, 3)
    collar = [
        ("B3970-001", 1000.0, 2000.0, 3970.0, 11.5, 1.5, None, "D", "BH", drilled),
        ("B3970-002", 1005.0, 2000.0, 3970.0, 11.5, 1.5, None, "D", "BH", drilled),
        ("B3970-003", 1010.0, 2000.0, 3970.0, 11.5, 1.5, None, "D", "BH", drilled),
        ("B3970-004", 1000.0, 2010.0, 3970.0, 11.5, -1.0, "angled", "D", "BH", drilled),
        ("B3970-005", 1005.0, 2010.0, 3970.0, 11.5, 1.5, None, "P", "BH", None),
        ("B3970-006", 1010.0, 2010.0, 3970.0, 11.5, 1.5, None, "P", "BH", None),
    ]
    # BHID, FROM, TO, zone, AUTOT, AUCN, CUTOT, CUCN, CUAS
    samples = [
        ("B3970-001", 0.0, 5.0, "OX", 1.2, 0.9, 0.8, 0.6, 0.5),
        ("B3970-001", 5.0, 10.0, "SS", 0.6, 0.3, 1.4, 0.4, 0.3),
        ("B3970-002", 0.0, 5.0, "SS", 0.5, 0.2, 1.1, 0.3, 0.2),
        ("B3970-002", 5.0, 10.0, "MX", 0.9, 0.4, 0.7, 0.2, 0.1),
        ("B3970-003", 0.0, 5.0, "CB", 0.4, 0.1, 2.2, 0.5, 0.3),
        ("B3970-003", 5.0, 10.0, "HY", 0.3, 0.05, 0.9, 0.1, -1.0),
        ("B3970-004", 0.0, 5.0, "OX", 2.0, 1.8, 0.5, 0.45, 0.4),
        ("B3970-004", 5.0, 10.0, "HY", 0.8, 0.2, 0.6, 0.1, 0.05),
    ]
    for hole, x, y, top, bottom in SITE_BLAST:
        collar.append((hole, x, y, 3970.0, 11.5, 1.5, None, "D", "BH", drilled))
        samples += [(hole, 0.0, 5.0, "OX") + blast_assays(top, OXIDE_SHARES),
                    (hole, 5.0, 10.0, "SS") + blast_assays(bottom, SUPERGENE_SHARES)]
    assay, geology = [], []
    for n, (hole, f, t, zone, autot, aucn, cutot, cucn, cuas) in enumerate(samples, start=1):
        assay.append((hole, f, t, "S%05d" % n, "FA", 2.5, "BH", "Y", autot, aucn, cutot, cucn, cuas,
                      4.5, 1.2, 7.5, "SITE"))
        geology.append((hole, f, t, zone))
    # Planned holes: one interval over the hole's length, no zone.
    geology += [(c[0], 0.0, c[4], None) for c in collar if c[7] == "P"]
    survey = ([(c[0], 0.0, 0.0, 90.0) for c in collar[:3]] + [("B3970-004", 0.0, 90.0, 60.0)] +
              [(hole, 0.0, 0.0, 90.0) for hole, _, _, _, _ in SITE_BLAST])
    dh_collar = [("DDH001", 980.0, 1980.0, 3985.0, "DDH"), ("DDH002", 1020.0, 2020.0, 3984.0, "DDH"),
                 ("RCD001", 1000.0, 2040.0, 3982.0, "RCD")]
    dh_assay = [
        ("DDH001", 0.0, 2.0, "D0001", "HQ", "Y", 1.1, 0.7, 0.9, 0.5, 0.4, 4.0, 1.0),
        ("DDH001", 2.0, 4.0, "D0002", "HQ", "Y", 0.7, 0.3, 1.3, 0.4, 0.2, 4.2, 1.4),
        ("DDH002", 0.0, 2.0, "D0003", "HQ", "Y", 0.5, 0.2, 1.0, 0.3, 0.2, 3.8, 1.1),
        ("RCD001", 0.0, 1.0, "R0001", "RC", "Y", 0.8, 0.5, 0.6, 0.4, 0.3, 4.4, 0.9),
        ("RCD001", 1.0, 2.0, "R0002", "RC", "N", 0.2, 0.1, 0.3, 0.2, 0.1, 4.1, 0.8),
    ]
    dh_survey = [("DDH001", 0.0, 45.0, -60.0), ("DDH002", 0.0, 0.0, -90.0), ("RCD001", 0.0, 0.0, -90.0)]
    dh_litho = [("DDH001", 0.0, 2.0, "OX"), ("DDH001", 2.0, 4.0, "SS"), ("DDH002", 0.0, 2.0, "MX"),
                ("RCD001", 0.0, 2.0, "OX")]
    return [collar, assay, survey, geology, dh_collar, dh_assay, dh_survey, dh_litho]


def write_site_database():
    path = os.path.join(HERE, "gcs_database.mdb")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for (table, fields), rows in zip(SITE_TABLES, site_database_rows()):
        columns = ", ".join('"%s" %s' % (name, SITE_DATE if size is None else SITE_TEXT % size if size else
                                          SITE_NUMBER) for name, size in fields)
        db.execute('CREATE TABLE "%s" (%s)' % (table, columns))
        db.executemany('INSERT INTO "%s" VALUES (%s)' % (table, ", ".join("?" * len(fields))), rows)
    db.commit()
    db.close()


# The grade cut-offs of the models' classes and the resource tables (cur_cutoff.txt: their count,
# then one a line).
CUTOFFS = [0.5, 1, 1.5, 2, 3, 5]


# The parameter rows of the project database: variogram, search and top-cut parameters of reefs A1,
# B and C, domains 1 and 2, dip domain 1, variable AU (and CMGT for A1), and the estimation
# variables. One row a line: the table's name, then its fields in the table's order.
SEARCH_STRIKE = {"A1": 35, "B": 40, "C": 30}


def parameter_rows():
    rows = [("Grade", variable) for variable in ("AU", "CMGT")]
    for code, _, _ in REEFS:
        for variable in ("AU", "CMGT") if code == "A1" else ("AU",):
            for domain in (1, 2):
                key = (code, domain, 1, variable)
                lag = 25 if domain == 1 else 40
                top_cut = 30 if variable == "AU" else 99999
                for table, dip in (("Vgrampar_p", 0), ("Vgrampar_d", -90)):
                    rows.append((table,) + key + (lag, 10, 0, 22.5, dip, 5, 1, 0, 1, 0, 0, 3, 0, 1, 0, 2, top_cut))
                rows.append(("Spar",) + key + (domain * 10 + 1, 2, 100, 60, 5, SEARCH_STRIKE[code], 0, 0, 3, 1, 2,
                                               4, 20, 2, 4, 20, 3, 2, 20, 4))
                rows.append(("Ktop_cut", code, domain, variable, 30 if variable == "AU" else 5000))
    return rows


# The densities of the reefs by weathering zone (the table SG of site profiles 2 and 5: laterite, oxide,
# transition, fresh rock), which "Add Pcode/SG/Dissol" gives the geological models of the grade-control
# chain of site profile 2.
WEATHERED_SG = (1.9, 2.2, 2.45, 2.7)


def sg_rows():
    return [("SG", code) + tuple(num(v) for v in WEATHERED_SG) for code, _, _ in REEFS]


def write_parameters():
    write("parameters.csv", [",".join(str(v) for v in row)
                             for row in parameter_rows() + porosity_rows() + sg_rows()])



# The bench design of site profile 6: the bench with base 3960 (top 3970, where the blast holes of the
# site database are collared), its surroundings and a small grade-control model, written without the
# random generator. scripts/install-demo loads them, for site profile 6, under the names the bench
# forms read (project_per, dtopo_pt, dtopo_tr, reef_per, gc_combined_s); the drawn strings keep
# their names.
SITE_AREA = (950.0, 1100.0, 1950.0, 2100.0)  # X from, to, Y from, to
SITE_BENCH = 3960.0


def site_topography(x):
    """A surface falling east, 3980 at X 950 to 3950 at X 1100: it crosses the bench base at X 1050."""
    return 3980.0 - 0.2 * (x - SITE_AREA[0])


def site_cell(i, j):
    """One 5 x 5 x 10 m cell of the grade-control model: column i and row j from X 990, Y 1990."""
    x, y = 992.5 + 5 * i, 1992.5 + 5 * j
    autot = 0.2 + 0.1 * ((i + j) % 9)
    cutot = 0.1 + 0.05 * (i % 4)
    nsr = 2.0 + 1.5 * ((i + 2 * j) % 7)
    mcode = 4 if (i + j) % 3 else 3
    return (x, y, SITE_BENCH + 5, 5, 5, 10, 2.6 + 0.02 * (j % 5), nsr, autot, cutot, 1 + 0.5 * (j % 3),
            3 + (i % 3), mcode)


# The block-model prototypes of site profile 6 (prop_orig_defaults.txt, which the origins form reads):
# every block starts at X 950, Y 1950, Z 3900, the south-west corner of the bench design's ground and
# a bench base below it, with cells of 5 x 5 x 10 m (those of the grade-control model: its cell
# centres X 992.5, Y 1992.5, Z 3965 lie on this grid) and 30 x 30 x 10 of them (X 950-1100,
# Y 1950-2100, Z 3900-4000: the ground, the blast holes collared at 3970 and the exploration holes
# collared up to 3985). The bench design's grid, laid "from the table", then covers the ground.
SITE_PROTOTYPE = (950.0, 1950.0, 3900.0, 5.0, 5.0, 10.0, 30, 30, 10)


def print_zones(items):
    """Items as the workbench prints them to its settings files: each but the last padded with blanks
    to the start of the next 14-column zone, at least one blank after it."""
    line = ""
    for item in items[:-1]:
        line += item + " "
        line += " " * (-len(line) % 14)
    return line + items[-1]


def write_site_prototypes():
    write("site_prop_orig_defaults.txt", [print_zones([num(v) for v in SITE_PROTOTYPE])] * 8)


def write_site_bench():
    write_site_prototypes()
    x0, x1, y0, y1 = SITE_AREA
    write("site_project_per.asc", ["# site profile 6: the project perimeter of the bench design (project_per)",
                                   "PVALUE, PTN, XP, YP, ZP"] + rectangle(1, x0, x1, y0, y1, 0, ()))
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    write("site_dtopo_pt.asc", ["# site profile 6: the current topography (dtopo_pt), falling east",
                                "PID, XP, YP, ZP"] +
          ["%d, %s, %s, %s" % (pid, num(x), num(y), num(site_topography(x)))
           for pid, (x, y) in enumerate(corners, start=1)])
    write("site_dtopo_tr.asc", ["# site profile 6: the triangles of the topography (dtopo_tr)",
                                "PID1, PID2, PID3", "1, 2, 3", "1, 3, 4"])
    write("site_reef_per.asc", ["# site profile 6: the mineralised zone at the bench (reef_per), coded by its zone",
                                "PVALUE, PTN, XP, YP, ZP, REEF;A8"] +
          [line + ", " + SITE_ZONE for line in rectangle(1, 995, 1025, 1995, 2025, SITE_BENCH, ())])
    # Its cells carry the mineral zone (LITH) as the grade-control chain's models do, which the NSR of a
    # later combination with them is worked out by.
    write("site_gc_combined_s.asc",
          ["# site profile 6: the combined grade-control model around the bench, 8 x 8 cells of 5 x 5 x 10 m",
           "XC, YC, ZC, XINC, YINC, ZINC, SG, NSR, AUTOT, CUTOT, STOT, FETOT, MCODE, LITH;A8"] +
          [", ".join(num(v) for v in site_cell(i, j)) + ", " + SITE_ZONE for j in range(8) for i in range(8)])
    write("blast_strings.asc", ["# site profile 6: two blast perimeters drawn on bench 3960 (COLOUR 2), for "
                                "\"Get Perimeters\"", "PVALUE, PTN, XP, YP, ZP, COLOUR"] +
          rectangle(1, 995, 1015, 1995, 2015, SITE_BENCH, (2,)) +
          rectangle(2, 1020, 1040, 1995, 2015, SITE_BENCH, (2,)))
    write("oreblock_strings.asc", ["# site profile 6: an ore block drawn on bench 3960 (COLOUR 3)",
                                   "PVALUE, PTN, XP, YP, ZP, COLOUR"] +
          rectangle(1, 1000, 1010, 2000, 2010, SITE_BENCH, (3,)))



# The inputs of the steps the main road does not reach, as a site would have them, so that every step
# a button or menu item starts can be tried on the demo (site profile 1). Written without the random
# generator, after everything else, so that the files above stay as they were.


def write_entry_point_inputs(dd):
    write_rotation_settings()
    write_prototype_settings()
    write_grade_control_perimeters()
    write_domain_solids()
    write_reef_surfaces()
    write_dip_perimeters()
    write_back_transfer_parameters()
    write_centroid_input()
    write_second_reef_final_model()
    write_grade_control_model()
    write_mining_blocks()
    write_reef_borehole_file(dd)
    write_fault_block_reefs()


def middle_cell_z(code, x, y):
    """ZC of the cell of the grade model's prototype (2 m high from Z 1100) that holds the reef's middle
    at x, y."""
    return 1101.0 + 2 * math.floor((reef_top(code, x, y) - REEF_THICKNESS[code] / 2 - 1100.0) / 2)


def a1_middle_cells(columns, rows):
    """The 20 x 20 x 2 m cells at reef A1's middle from X 1000, Y 2000 east and north: the column i
    and the cell's XC, YC, ZC."""
    for i in range(columns):
        for j in range(rows):
            x, y = 1010.0 + 20 * i, 2010.0 + 20 * j
            yield i, x, y, middle_cell_z("A1", x, y)


# The rotation form's settings (set_rotate.txt): a turn of 30 degrees about Z (axis 3) round the
# middle of the project area, which stays where it is, so that the rotated data stay on the demo's
# ground: the area's corners (X 960-1560, Y 1960-2500, 300 and 270 m from the middle) reach at most
# 300 cos 30 + 270 sin 30 = 394.8 m across X and 300 sin 30 + 270 cos 30 = 383.8 m across Y from it.
ROTATION_CENTRE = (1260.0, 2230.0, 1150.0)


def write_rotation_settings():
    x, y, z = (num(v) for v in ROTATION_CENTRE)
    write("set_rotate.txt", [",".join([x, y, z, x, y, z, "0", "0", "30", "1", "2", "3"])])


# The levels every reef spans in the project area (X 960-1560, Y 1960-2500): the planes dip east and
# rise north, so the lowest reef base lies at the south-east corner and the highest top at the
# north-west one: C's base at 1090 - 0.08 x 560 - 0.03 x 40 - 2 = 1042 and A1's top at
# 1150 + 0.08 x 40 + 0.03 x 500 = 1168.2.
PROJECT_AREA = (960.0, 1560.0, 1960.0, 2500.0)  # X from, to, Y from, to


def reef_levels():
    corners = [(x, y) for x in PROJECT_AREA[:2] for y in PROJECT_AREA[2:]]
    bases = [reef_top(code, x, y) - REEF_THICKNESS[code] for code, _, _ in REEFS for x, y in corners]
    tops = [reef_top(code, x, y) for code, _, _ in REEFS for x, y in corners]
    return min(bases), max(tops)


# The geological and grade prototypes hold every reef: 2 m levels from the whole ten at or below the
# lowest reef base (Z 1040) to the whole ten at or above the highest top (Z 1170), 65 of them. The
# levels lie on the grid of 2 m from Z 1100 that A1's models have always had, so A1's cells stay where
# they were. The post-processing panel's SMU grid starts at the grade prototype's Z origin and takes
# as many levels (def_post.txt).
MODEL_Z = 10 * math.floor(reef_levels()[0] / 10)
MODEL_LEVELS = int((10 * math.ceil(reef_levels()[1] / 10) - MODEL_Z) / 2)

# The block-model origins form's prototypes (prop_orig_defaults.txt), eight blocks of X, Y, Z origin,
# cell sizes and cell counts: the main road's unrotated blocks, and rotated blocks over the rotated
# area (X 865-1655, Y 1846-2614 by the figures above, taken from X 860 and Y 1840; the turn about Z
# leaves the levels as they are). The start blocks (Z 1000 to 1200) and the global-mean blocks
# (Z 900 to 1400) hold every reef too.
PROTOTYPES = [
    (950, 1950, 1000, 10, 10, 2, 60, 60, 100),   # Start, unrotated
    (860, 1840, 1000, 10, 10, 2, 80, 80, 100),   # Start, rotated
    (960, 1960, MODEL_Z, 20, 20, 2, 30, 27, MODEL_LEVELS),    # Geological, unrotated
    (860, 1840, MODEL_Z, 20, 20, 2, 40, 39, MODEL_LEVELS),    # Geological, rotated
    (960, 1960, MODEL_Z, 20, 20, 2, 30, 27, MODEL_LEVELS),    # Grade, unrotated
    (860, 1840, MODEL_Z, 20, 20, 2, 40, 39, MODEL_LEVELS),    # Grade, rotated
    (960, 1960, 900, 100, 100, 500, 6, 6, 1),    # Global mean, unrotated
    (860, 1840, 900, 100, 100, 500, 8, 8, 1),    # Global mean, rotated
]


def write_prototype_settings():
    write("prop_orig_defaults.txt", [print_zones([num(v) for v in block]) for block in PROTOTYPES])


# Grade-control perimeters <reef>_gcpg_per, drawn for each reef over the west of the project area.
def write_grade_control_perimeters():
    for code, _, _ in REEFS:
        level = reef_top(code, 1100.0, 2100.0)
        write("%s_gcpg_per.asc" % code, ["# grade-control perimeter of reef %s" % code, "PVALUE, PTN, XP, YP, ZP"] +
              rectangle(1, 1000, 1200, 2000, 2200, level, ()))
    # The grade-control polygon that "Add Models with Different Block Sizes" offers (gc_per).
    write("gc_per.asc", ["# grade-control polygon of the combination of block sizes",
                         "PVALUE, PTN, XP, YP, ZP, COLOUR, SYMBOL, LSTYLE"] +
          rectangle(1, 1000, 1200, 2000, 2200, 1150, (1, 0, 1)))


BOX_TRIANGLES = [(1, 3, 2), (1, 4, 3), (5, 6, 7), (5, 7, 8), (1, 2, 6), (1, 6, 5), (2, 3, 7), (2, 7, 6),
                 (3, 4, 8), (3, 8, 7), (4, 1, 5), (4, 5, 8)]


# The domain solids of reef A1 (A1dom_tr, A1dom_pt) as the geologist builds them for domain type 2:
# one closed box per hard domain over its band of the domain perimeters (X 960-1300 and 1300-1560,
# Y 1960-2500), Z 1080 to 1200 round the reef, each triangle in its domain's colour (1 and 2), which
# "Update Domain Solids" turns into WFVALUE.
def write_domain_solids():
    points, triangles = ["# domain solids of reef A1: points", "PID, XP, YP, ZP"], \
        ["# domain solids of reef A1: triangles in the domain's colour", "TRIANGLE, PID1, PID2, PID3, COLOUR"]
    for dom, (x0, x1) in DOMAIN_BANDS.items():
        first = 8 * (dom - 1)
        corners = [(x0, AREA_Y[0]), (x1, AREA_Y[0]), (x1, AREA_Y[1]), (x0, AREA_Y[1])]
        points += ["%d, %s, %s, %s" % (first + k + 1, num(x), num(y), num(z))
                   for k, (x, y, z) in enumerate([(x, y, z) for z in (1080.0, 1200.0) for x, y in corners])]
        triangles += ["%d, %d, %d, %d, %d" % (12 * (dom - 1) + n, first + a, first + b, first + c, dom)
                      for n, (a, b, c) in enumerate(BOX_TRIANGLES, start=1)]
    write("A1dom_pt.asc", points)
    write("A1dom_tr.asc", triangles)


# The top and base surfaces of the reef that "Adjust boreholes to Reef Surface" drapes the holes'
# samples onto (ect_t and ect_b): A1's top and base, as 7 x 7 point grids over the project.
def write_reef_surfaces():
    for name, below in (("ect_t", 0.0), ("ect_b", REEF_THICKNESS["A1"])):
        pts, tris = grid_surface(lambda x, y: reef_top("A1", x, y) - below, 7, 7, 950, 1950, 100, 100, 1)
        write(name + "_pt.asc", ["# %s of reef A1: points" % ("top" if below == 0 else "base"), "PID, XP, YP, ZP"] +
              ["%d, %s, %s, %s" % (p, num(x), num(y), num(z)) for p, x, y, z in pts])
        write(name + "_tr.asc", ["# its triangles", "TRIANGLE, PID1, PID2, PID3"] +
              ["%d, %d, %d, %d" % (n, a, b, c) for n, (a, b, c) in enumerate(tris, start=1)])


# The dip perimeters <reef>dip_per the geologist draws round a reef's dip points when "Dip Perimeters"
# shows them (one point per triangle of the reef solid, over X 950-1550, Y 1950-2550): one perimeter
# round them all.
def write_dip_perimeters():
    for code, _, _ in REEFS:
        write("%sdip_per.asc" % code, ["# dip perimeter of reef %s round its dip points" % code,
                                       "PVALUE, PTN, XP, YP, ZP"] +
              rectangle(1, 940, 1560, 1940, 2560, reef_top(code, 1250.0, 2250.0), ()))


# The porosity table of the pit Ruvessa (porosity_ruvessa), which "Add Pcode/SG/Dissol" and the
# centroid models code by: six rows, porosity code 0 for every block and 1 to 5 for the blocks inside
# a reef's porosity perimeters 1 to 5, each with its dissolution and the SG of each reef's column.
POROSITY_REEFS = ["AFa", "AFb", "AFc1FW", "AFc1", "AFc1HW", "AFc", "AFc2", "AFc3FW", "AFc3", "AFc4", "AFd",
                  "A1FW", "A1", "A1HW", "A2", "A3", "A3a", "A3b", "A3c", "B", "B1", "B2"]


def porosity_rows():
    return [("porosity_ruvessa", "P%d" % code, code, num(0.05 * code)) +
            tuple(num(2.7 - 0.05 * code) for _ in POROSITY_REEFS) for code in range(6)]


# The back-transfer of rotated block models (Rotate Back with block models): each cell of the reef's
# unrotated geological model takes the record number RTID of the nearest rotated cell centre, found in
# a sphere of 50 m (the cells are 20 m apart).
def write_back_transfer_parameters():
    write("sparn.asc", ["# search parameters of the back-transfer: one sphere of 50 m, the nearest point",
                        "SREFNUM, SMETHOD, SDIST1, SDIST2, SDIST3, SANGLE1, SANGLE2, SANGLE3, SAXIS1, SAXIS2, SAXIS3,"
                        " MINNUM1, MAXNUM1",
                        "1, 2, 50, 50, 50, 0, 0, 0, 3, 1, 3, 1, 1"])
    write("eparn.asc", ["# estimation parameters of the back-transfer: the nearest point's record number",
                        "VALUE_IN;A8, VALUE_OU;A8, SREFNUM, IMETHOD", "RTID, , 1, 1"])


# The centroid model's input, the block model rr_A1mod of reef A1 (project code "rr"): the cells of
# the grade model's prototype (scripts/install-demo places them in it) holding A1's middle, AUBLK 1.5
# west of X 1300 and 2.5 east, VT 1.6.
def write_centroid_input():
    lines = ["# block model of reef A1 for the centroid model (project code rr)", "XC, YC, ZC, AUBLK, VT"]
    for i in range(30):
        for j in range(27):
            x, y = 970.0 + 20 * i, 1970.0 + 20 * j
            z = middle_cell_z("A1", x, y)
            lines.append(", ".join(num(v) for v in (x, y, z, 1.5 if x < 1300 else 2.5, 1.6)))
    write("rr_A1mod.asc", lines)


# A second reef's final model, B_finmod (a project-supplied final model, which the combination of
# reefs and the dilution take when the reef has no B_finmod_p of its own): cells of the grade model's
# prototype (20 x 20 x 2 m from X 960, Y 1960, Z 1100; scripts/install-demo places them in it) over
# the west of the project area at B's middle, all of each cell in the first grade class.
def write_second_reef_final_model():
    fields = ["XC", "YC", "ZC", "PROPG", "AU", "CW", "SG"] + \
             ["TP%d" % k for k in range(1, 8)] + ["GP%d" % k for k in range(1, 8)]
    lines = ["# final model of reef B (B_finmod)", ", ".join(fields)]
    for i in range(5):
        for j in range(5):
            x, y = 1010.0 + 20 * i, 2010.0 + 20 * j
            z = middle_cell_z("B", x, y)
            au = 1.0 + 0.25 * ((i + j) % 5)
            tp = [1, 0, 0, 0, 0, 0, 0]
            gp = [au, 0, 0, 0, 0, 0, 0]
            values = [x, y, z, 1, au, 120, 2.7] + tp + gp
            lines.append(", ".join(num(v) for v in values))
    write("B_finmod.asc", lines)


# The combined grade-control model a grade-control run leaves (gc_combined_dil), which "Grade Control
# Output to Minesight" slices between the levels kept in level.txt (GRADE_CONTROL_LEVELS): reef A1's
# cells of 20 x 20 x 2 m over the west of the project area, ZONE its wireframe value 3, the reef's and
# the waste's densities, all of each cell in the first grade class.
def write_grade_control_model():
    lines = ["# combined grade-control model (gc_combined_dil)",
             "XC, YC, ZC, XINC, YINC, ZINC, PCODE, ZONE, SG, WSG, TP1, GP1"]
    for i, x, y, z in a1_middle_cells(5, 5):
        lines.append(", ".join(num(v) for v in (x, y, z, 20, 20, 2, 0, 3, 2.7, 2.6, 1, 1.5 + 0.5 * (i % 3))))
    write("gc_combined_dil.asc", lines)


# Two mining blocks over reef A1 (mblk_per), COLOUR 1 and 2, for "Calculate Resources for mining
# blocks": X 1000-1100 and 1100-1200, Y 2000-2100.
# The proportional model they are tabled from (A1_mbmod): 20 x 20 x 2 m cells over both blocks at A1's
# middle, 80 % reef (PROPG), SG 2.7, the channel width CW and the three estimates of the kriging run
# (AUOK, AUSK, AUI), rising east by .25 g/t a column from 1, 1.1 and .9.
def write_mining_blocks():
    write("mblk_per.asc", ["# mining-block perimeters of reef A1", "PVALUE, PTN, XP, YP, ZP, COLOUR, SYMBOL, LSTYLE"] +
          rectangle(1, 1000, 1100, 2000, 2100, 1150, (1, 0, 1)) + rectangle(2, 1100, 1200, 2000, 2100, 1150, (2, 0, 1)))
    lines = ["# proportional model of reef A1 for the mining-block resources (A1_mbmod)",
             "XC, YC, ZC, XINC, YINC, ZINC, PROPG, SG, CW, AUOK, AUSK, AUI"]
    for i, x, y, z in a1_middle_cells(10, 5):
        lines.append(", ".join(num(v) for v in (x, y, z, 20, 20, 2, 0.8, 2.7, 1.6, 1 + 0.25 * i, 1.1 + 0.25 * i,
                                                0.9 + 0.25 * i)))
    write("A1_mbmod.asc", lines)


# The minimum mining cut's borehole file (Flag min cw): the DD samples with their reef unit REEF, the
# in-situ reef code REEF_I (the reef zone a sample lies in, "x" outside) and the sample number SAMPID.
def write_reef_borehole_file(dd):
    lines = ["# DD samples with their reef codes for the minimum mining cut (bhreef)",
             "BHID;A8, FROM, TO, AU, REEF;A8, REEF_I;A8, SAMPID;A12"]
    sample = 0
    for hole in dd:
        for f, t, au in hole["assays"]:
            sample += 1
            code = next((c for c, top, bottom in hole["zones"] if top < t and bottom > f), "x")
            lines.append("%s, %s, %s, %s, %s, %s, S%05d" % (hole["id"], num(f), num(t), num(au) if au >= 0 else "",
                                                            code, code, sample))
    write("bhreef.asc", lines)


# The fault-block tools (Tools > SD Wireframe and SD Add Fb) on a stack of sixteen reefs in fault block
# 1, the west of the project (X 950-1300, the box of fb1.dtm). The stack from the lowest reef up, each
# with the metres to the next surface; ECBA, the lowest, lies at Z 1010.
SD_STACK = [("ECBA", 4), ("ECBAQ", 8), ("ECB", 5), ("ECBQ", 11), ("ECMC", 4), ("ECMQ", 2.5), ("ECT", 4),
            ("ED", 15), ("MAC", 8), ("MAD", 9), ("MIB", 7), ("MIT", 13), ("MIQ", 3), ("MBB", 4), ("MBT", 19),
            ("VCR", 2)]
SD_BASE = 1010.0
# Vertical holes: three in fault block 1 (each reef met 0.5 m above, 0.5 m below and 1 m above its
# level), one in fault block 2 (east of X 1300, outside block 1), and a sample of ECBA flagged 0.
SD_HOLES = [("SD01", 1100.0, 2100.0, 0.5), ("SD02", 1200.0, 2150.0, -0.5), ("SD03", 1150.0, 2300.0, 1.0),
            ("SD04", 1400.0, 2200.0, 0.0)]


def sd_levels():
    levels, level = {}, SD_BASE
    for code, rise in SD_STACK:
        levels[code] = level
        level += rise
    return levels


def write_fault_block_reefs():
    levels = sd_levels()
    # bha_flag: one sample per hole and reef, 1 m thick (VT), from its top (XB, YB, ZB) to its base
    # (XEND, YEND, ZEND), at its middle X, Y, Z; FLAG 1 marks the samples to use.
    lines = ["# flagged samples of the reef stack (bha_flag)",
             "BHID;A8, X, Y, Z, FLAG, REEF;A8, VT, XB, YB, ZB, XEND, YEND, ZEND"]
    for hole, x, y, offset in SD_HOLES:
        for code, _ in SD_STACK:
            top = levels[code] + offset
            lines.append(", ".join([hole, num(x), num(y), num(top - 0.5), "1", code, "1", num(x), num(y), num(top),
                                    num(x), num(y), num(top - 1)]))
    lines.append(", ".join(["SD05", "1250", "2400", num(SD_BASE - 0.5), "0", "ECBA", "1", "1250", "2400",
                            num(SD_BASE), "1250", "2400", num(SD_BASE - 1)]))
    write("bha_flag.asc", lines)
    # The fault block's boundary as a Datamine wireframe: the box of fb1.dtm, Z 1000 to 1250.
    corners = [(950.0, 1950.0), (1300.0, 1950.0), (1300.0, 2550.0), (950.0, 2550.0)]
    points = [(x, y, z) for z in (1000.0, 1250.0) for x, y in corners]
    write("fb1_pt.asc", ["# fault block 1: its boundary's points", "PID, XP, YP, ZP"] +
          ["%d, %s, %s, %s" % (p, num(x), num(y), num(z)) for p, (x, y, z) in enumerate(points, start=1)])
    write("fb1_tr.asc", ["# fault block 1: its boundary's triangles", "TRIANGLE, PID1, PID2, PID3"] +
          ["%d, %d, %d, %d" % (n, a, b, c) for n, (a, b, c) in enumerate(BOX_TRIANGLES, start=1)])
    # The general ECBA surface shown as a guide: two triangles at ECBA's level over fault block 1.
    write("ecba_gen_pt.asc", ["# general ECBA surface: its points", "PID, XP, YP, ZP"] +
          ["%d, %s, %s, %s" % (p, num(x), num(y), num(SD_BASE)) for p, (x, y) in enumerate(corners, start=1)])
    write("ecba_gen_tr.asc", ["# general ECBA surface: its triangles", "TRIANGLE, PID1, PID2, PID3",
                              "1, 1, 2, 3", "2, 1, 3, 4"])
    # Each reef's wireframe in fault block 1, all in one pair of files told apart by REEF (scripts/
    # install-demo copies each out as <reef>_1_tr and _pt, ECB's as ecb_1b_tr and _pt): two
    # triangles at the reef's level over the block.
    pts, tris = ["# the stack's reef wireframes in fault block 1: points", "PID, XP, YP, ZP, REEF;A8"], \
        ["# the stack's reef wireframes in fault block 1: triangles", "TRIANGLE, PID1, PID2, PID3, REEF;A8"]
    for k, (code, _) in enumerate(SD_STACK):
        first = 4 * k + 1
        pts += ["%d, %s, %s, %s, %s" % (first + c, num(x), num(y), num(levels[code]), code)
                for c, (x, y) in enumerate(corners)]
        tris += ["%d, %d, %d, %d, %s" % (2 * k + 1, first, first + 1, first + 2, code),
                 "%d, %d, %d, %d, %s" % (2 * k + 2, first, first + 2, first + 3, code)]
    write("sdfb1_pt.asc", pts)
    write("sdfb1_tr.asc", tris)


# ---- What the grade-control and short-term chains of site profile 6 read ----------------------------
# The site works in one mineralised zone, supergene (SS), whose perimeter at the bench base is the
# mineralised zone of the bench design (site_reef_per.asc carries the zone in REEF). site_reef_4.txt
# is the site's zone list, which scripts/install-demo installs as reef_4.txt for site profile 6 (the
# drill-hole site's A1, B and C stay the list of the other profiles). Around the zone: one domain and
# one dip domain (SSdom_per, SSdipdom_per) at the bench base, a starting variogram model of AUTOT on
# the blast-hole composites (vparSS_AUTOT_BL1), the zone's parameter rows (site_parameters.csv) and
# the site's resource model (site_lucmod10.asc, loaded as lucmod10).
SITE_ZONE = "SS"
SITE_ZONE_AREA = (990.0, 1030.0, 1990.0, 2030.0)  # X from, to, Y from, to: around the mineralised zone
# The resource model: 10 m cells from X 950, Y 1950, Z 3940, 15 x 15 x 4 of them (scripts/install-demo
# places the cells), with cells over the zone's area on the bench (Z 3960-3970), all supergene.
SITE_RESOURCE_PROTOTYPE = (950.0, 1950.0, 3940.0, 10.0, 10.0, 10.0, 15, 15, 4)
SITE_RESOURCE_FIELDS = ["AUTOT", "CUTOT", "STOT", "CLAY", "SILICA", "MINCOD", "RESCAT", "CUCN", "AUCN"]
SITE_RESOURCE_GRADES = (0.5, 1.0, 1.0, 5, 50, 3, 2, 0.3, 0.2)


def site_resource_cells():
    x0, x1, y0, y1 = SITE_ZONE_AREA
    return [(x, y, SITE_BENCH + 5) for y in frange(y0 + 5, y1, 10) for x in frange(x0 + 5, x1, 10)]


def frange(start, stop, step):
    values = []
    while start < stop:
        values.append(start)
        start += step
    return values


def site_parameter_rows():
    """The zone's rows: the estimation variable AUTOT, the variogram, search and top-cut parameters
    of zone SS, domain 1, dip domain 1, and the zone's density."""
    key = (SITE_ZONE, 1, 1, "AUTOT")
    rows = [("Grade", "AUTOT")]
    for table, dip in (("Vgrampar_p", 0), ("Vgrampar_d", -90)):
        rows.append((table,) + key + (5, 2, 0, 22.5, dip, 5, 1, 0, 1, 0, 0, 3, 0, 1, 0, 2, 30))
    rows.append(("Spar",) + key + (11, 2, 40, 40, 10, 0, 0, 0, 3, 1, 2, 4, 20, 2, 4, 20, 3, 2, 20, 4))
    rows.append(("Ktop_cut", SITE_ZONE, 1, "AUTOT", 30))
    rows.append(("Sg_qy", SITE_ZONE, 2.65))
    return rows


# The suite's settings (gc_qy_settings.txt, fourteen boxes of the suite form, one a line): the design
# values but the level band, which is put on the bench (3950 to 3980 m around its 3960-3970 m): the
# merge with the resource model takes the cells 10 m inside the band, so the design band (3800 to
# 3970) would leave out every cell of the bench.
SITE_SETTINGS = ["0.3", "0.3", "3", "5", "5", "15", "15", "15", "0.25", "3980", "3950", "30", "30", "25"]


def write_site_chain_inputs():
    write("site_reef_4.txt", [SITE_ZONE])
    write("gc_qy_settings.txt", SITE_SETTINGS)
    x0, x1, y0, y1 = SITE_ZONE_AREA
    # The hard domain over the zone's area, and its soft domain (whose samples the estimate also
    # takes) 5 m wider all round.
    write("%sdom_per.asc" % SITE_ZONE,
          ["# site profile 6: the domain perimeters of zone %s at the bench base: DOM 1 hard (COLOUR 1), 101 soft "
           "(COLOUR 31)" % SITE_ZONE, "PVALUE, PTN, XP, YP, ZP, DOM, COLOUR, SYMBOL, LSTYLE"] +
          rectangle(1, x0, x1, y0, y1, SITE_BENCH, (1, 1, 0, 1)) +
          rectangle(101, x0 - 5, x1 + 5, y0 - 5, y1 + 5, SITE_BENCH, (101, 31, 0, 1)))
    write("%sdipdom_per.asc" % SITE_ZONE,
          ["# site profile 6: the dip-domain perimeter of zone %s: PVALUE is the dip domain (COLOUR)" % SITE_ZONE,
           "PVALUE, PTN, XP, YP, ZP, COLOUR"] + rectangle(1, x0, x1, y0, y1, SITE_BENCH, (1,)))
    fields = ["VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1", "VAXIS2", "VAXIS3", "NUGGET", "ST1",
              "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2", "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"]
    write("vpar%s_AUTOT_BL1.asc" % SITE_ZONE,
          ["# site profile 6: starting variogram model of zone %s, AUTOT, composites BL1" % SITE_ZONE, ", ".join(fields),
           ", ".join(num(v) for v in (11, 0, 0, 0, 3, 1, 2, 0.1, 1, 30, 30, 10, 0.9, 0, 0, 0, 0, 0))])
    write("site_lucmod10.asc",
          ["# site profile 6: the resource model (lucmod10) over zone %s on the bench" % SITE_ZONE,
           "XC, YC, ZC, " + ", ".join(SITE_RESOURCE_FIELDS) + ", LITH;A8"] +
          [", ".join(num(v) for v in cell + SITE_RESOURCE_GRADES) + ", " + SITE_ZONE for cell in site_resource_cells()])
    write("site_parameters.csv", [",".join(str(v) for v in row) for row in site_parameter_rows()])

# The block reconciliation of site profile 6 on bench 3960 (recon_def.txt names its inputs, which the
# set-up form "Recon" reads): the surveys before and after the bench was mined, flat at its top 3970
# (080524) and its base 3960 (080624) over the site's ground; the mining footprint (survey_per) over
# the grade-control model's area X 990-1030, Y 1990-2030; two grade-control polygons inside it
# (gcpg_per: ID, BENCH, REEFC 3 for the zone SS, and MTYPE on each point), GC01 over X 995-1010 and GC02 over
# X 1010-1025, both Y 1995-2025; and the two block models compared, each with its DENSITY:
# recon_gc, the grade-control model's cells of 5 x 5 x 10 m (AUTOT 1.2 west of X 1010, 0.6 east of
# it), and recon_res, the resource model's cells of 10 x 10 x 10 m (AUTOT 0.8, ZONEM 450: the
# supergene zone SS). scripts/demo-loads-site6.dmcmd loads them.
RECON_FOOTPRINT = (990.0, 1030.0, 1990.0, 2030.0)
RECON_POLYGONS = (("GC01", 995.0, 1010.0, 3, "ore"), ("GC02", 1010.0, 1025.0, 3, "waste"))  # REEFC 3: zone SS
RECON_GC = {"DENSITY": 2.65, "CUTOT": 0.3, "STOT": 1.5}  # AUTOT by the cell's side of X 1010
RECON_RES = {"DENSITY": 2.6, "AUTOT": 0.8, "CUTOT": 0.25, "STOT": 1.0, "ZONEM": 450}
RECON_SURVEYED_VOLUME = 15800  # the surveyor's figure for the month, beside the mined volume measured


def recon_gc_autot(x):
    return 1.2 if x < 1010 else 0.6


def write_block_recon():
    x0, x1, y0, y1 = SITE_AREA
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    for name, level, first in (("080524", SITE_BENCH + 10, 1), ("080624", SITE_BENCH, 5)):
        write("site_%s_pt.asc" % name, ["# site profile 6: the survey %s, flat at %s" % (name, num(level)),
                                         "PID, XP, YP, ZP"] +
              ["%d, %s, %s, %s" % (first + k, num(x), num(y), num(level)) for k, (x, y) in enumerate(corners)])
        write("site_%s_tr.asc" % name, ["# site profile 6: the survey %s, two triangles" % name,
                                         "TRIANGLE, PID1, PID2, PID3",
                                         "1, %d, %d, %d" % (first, first + 1, first + 2),
                                         "2, %d, %d, %d" % (first, first + 2, first + 3)])
    fx0, fx1, fy0, fy1 = RECON_FOOTPRINT
    write("site_survey_per.asc", ["# site profile 6: the mining footprint of the month (survey_per)",
                                  "PVALUE, PTN, XP, YP, ZP"] + rectangle(1, fx0, fx1, fy0, fy1, SITE_BENCH, ()))
    lines = ["# site profile 6: the grade-control polygons of bench 3960 (gcpg_per)",
             "PVALUE, PTN, XP, YP, ZP, ID;A8, BENCH, REEFC, MTYPE;A8"]
    for pvalue, (pid, px0, px1, reefc, mtype) in enumerate(RECON_POLYGONS, start=1):
        lines += ["%s, %s, %s, %d, %s" % (line, pid, num(SITE_BENCH), reefc, mtype)
                  for line in rectangle(pvalue, px0, px1, 1995, 2025, SITE_BENCH, ())]
    write("site_gcpg_per.asc", lines)
    gc_cells = [(x, y) for y in frange(fy0 + 2.5, fy1, 5) for x in frange(fx0 + 2.5, fx1, 5)]
    write("site_recon_gc.asc", ["# site profile 6: the grade-control model of the reconciliation (recon_gc)",
                                "XC, YC, ZC, XINC, YINC, ZINC, DENSITY, AUTOT, CUTOT, STOT"] +
          [", ".join(num(v) for v in (x, y, SITE_BENCH + 5, 5, 5, 10, RECON_GC["DENSITY"], recon_gc_autot(x),
                                      RECON_GC["CUTOT"], RECON_GC["STOT"])) for x, y in gc_cells])
    res_cells = [(x, y) for y in frange(fy0 + 5, fy1, 10) for x in frange(fx0 + 5, fx1, 10)]
    write("site_recon_res.asc", ["# site profile 6: the resource model of the reconciliation (recon_res)",
                                 "XC, YC, ZC, XINC, YINC, ZINC, " + ", ".join(RECON_RES)] +
          [", ".join(num(v) for v in (x, y, SITE_BENCH + 5, 10, 10, 10) + tuple(RECON_RES.values()))
           for x, y in res_cells])
    write("recon_def.txt", [",".join(["recon_gc", "recon_res", "gcpg_per", "survey_per", "080524_tr", "080624_tr",
                                      str(RECON_SURVEYED_VOLUME)])])

    # The figures the reconciliation reproduces: the mined volume is the footprint between the surveys;
    # each model fills it, and a polygon or the zone SS (reef_per, X 995-1025, Y 1995-2025) takes the
    # cells whose centres it holds.
    def figures(name, x_from, x_to, y_from, y_to):
        volume = tonnes = metal = 0.0
        for x, y in gc_cells:
            if x_from < x < x_to and y_from < y < y_to:
                v = 5 * 5 * 10.0
                volume += v
                tonnes += v * RECON_GC["DENSITY"]
                metal += v * RECON_GC["DENSITY"] * recon_gc_autot(x)
        res_volume = (x_to - x_from) * (y_to - y_from) * 10
        return ("block reconciliation %s: %s m3; recon_gc %s t at AUTOT %s; recon_res %s t at AUTOT %s" %
                (name, num(volume), num(tonnes), num(metal / tonnes), num(res_volume * RECON_RES["DENSITY"]),
                 num(RECON_RES["AUTOT"])))
    lines = [figures("mined volume", fx0, fx1, fy0, fy1), figures("zone SS", 995, 1025, 1995, 2025)]
    lines += [figures("polygon " + pid, px0, px1, 1995, 2025) for pid, px0, px1, _, _ in RECON_POLYGONS]
    return lines


if __name__ == "__main__":
    main()

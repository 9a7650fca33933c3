#!/usr/bin/env python3
"""Writes content/scenes/GhostRaceShowcase.json: a closed track along a spline, the player's car, the ghost
template, pattern-driven barriers, props placed along offset splines, and the race HUD (live ranking,
countdown, lap card, joystick). Run again after editing; the JSON is checked in.

    python3 content/tools/gen_showcase/gen_ghostrace.py [CONTENT_DIR]
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gen_screens"))
from ui_kit import (CARD, GOLD, INK, MUTED, PAPER, SHADE, SIREN_RED, Ids, comp, fill_parent, image, obj,  # noqa: E402
                    rect, ref, text)

# The track: four Bezier curves through (13, 0), (0, 24), (-13, 0), (0, -24) in the ground plane, handles
# mirrored so the oval is smooth, closed into a loop. The start line is on the right-hand straight.
ANCHORS = [(13.0, 0.0), (0.0, 24.0), (-13.0, 0.0), (0.0, -24.0)]
HANDLES = [((13.0, -12.0), (13.0, 12.0)), ((9.0, 24.0), (-9.0, 24.0)), ((-13.0, 12.0), (-13.0, -12.0)),
           ((-9.0, -24.0), (9.0, -24.0))]
ROAD_HALF_WIDTH = 2.7


def track_points(scale_x=1.0, scale_z=1.0):
    pts = []
    for i, (ax, az) in enumerate(ANCHORS):
        if i > 0:
            pts.append(HANDLES[i][0])
        pts.append((ax, az))
        pts.append(HANDLES[i][1])
    pts.append(HANDLES[0][0])
    pts.append(ANCHORS[0])
    return [[round(x * scale_x, 4), 0.0, round(z * scale_z, 4)] for x, z in pts]


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return [u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(p0, p1, p2, p3)]


def point_at(pts, t):
    curves = (len(pts) - 1) // 3
    s = min(t, 0.999999) * curves
    i = int(s)
    return bezier(*pts[3 * i:3 * i + 4], s - i)


def frame_at(pts, t):
    """Point, unit tangent and unit outward normal (pointing away from the oval's centre)."""
    p = point_at(pts, t)
    q = point_at(pts, (t + 0.001) % 1.0)
    dx, dz = q[0] - p[0], q[2] - p[2]
    n = math.hypot(dx, dz)
    dx, dz = dx / n, dz / n
    nx, nz = dz, -dx  # up × tangent, for the track's winding this points outwards
    if nx * p[0] + nz * p[2] < 0:
        nx, nz = -nx, -nz
    return p, (dx, dz), (nx, nz)


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def mesh(color, kind="Box"):
    return comp("engine::MeshRenderer", {"m_color": color, "m_mesh": kind})


def part(name, color, pos, scale, kind="Box", rotation=None):
    o = {"name": name, "components": [mesh(color, kind)], "position": pos, "scale": scale}
    if rotation:
        o["rotation"] = rotation
    return o


def car_parts(body, stripe, cabin, alpha=1.0):
    def c(rgb):
        return [rgb[0], rgb[1], rgb[2], alpha]
    return [{"name": "Model", "scale": [1.3, 1.3, 1.3], "components": [],
             "children": car_model(c, body, stripe, cabin)}]


def car_model(c, body, stripe, cabin):
    wheel = c([0.1, 0.1, 0.13])
    return [
        part("Body", c(body), [0, 0.45, 0], [1.7, 0.55, 3.4]),
        part("Nose", c(body), [0, 0.36, 1.75], [1.5, 0.35, 0.5]),
        part("Stripe", c(stripe), [0, 0.74, 0], [0.45, 0.04, 3.42]),
        part("Cabin", c(cabin), [0, 0.9, -0.3], [1.4, 0.45, 1.5]),
        part("Spoiler", c(stripe), [0, 1.0, -1.6], [1.7, 0.1, 0.35]),
        part("WheelFL", wheel, [-0.85, 0.3, 1.05], [0.3, 0.6, 0.6], "Cylinder", [0, 0, 90]),
        part("WheelFR", wheel, [0.85, 0.3, 1.05], [0.3, 0.6, 0.6], "Cylinder", [0, 0, 90]),
        part("WheelBL", wheel, [-0.85, 0.3, -1.05], [0.3, 0.6, 0.6], "Cylinder", [0, 0, 90]),
        part("WheelBR", wheel, [0.85, 0.3, -1.05], [0.3, 0.6, 0.6], "Cylinder", [0, 0, 90]),
    ]


def build():
    ids = Ids()
    objects = []
    track = track_points()
    spline_id = ids.new()
    asphalt = ids.new()

    objects.append({"name": "Main Camera", "position": [0, 78, -40], "rotation": [63, 0, 0], "components": [
        comp("engine::Camera", {"m_fieldOfView": 46, "m_clearColor": [0.42, 0.74, 0.96, 1], "m_farClip": 400})]})
    objects.append({"name": "Sun", "rotation": [55, -35, 0], "components": [comp("engine::DirectionalLight")]})
    objects.append(part("Ground", [0.36, 0.69, 0.33, 1], [0, -0.05, 0], [160, 1, 160], "Plane"))
    objects.append(part("Infield", [0.42, 0.76, 0.38, 1], [0, -0.04, 0], [18, 1, 40], "Plane"))

    # The road and its markings, all drawn from one spline.
    road = {"name": "Track", "position": [0, 0.03, 0], "components": [
        comp("ZBGameplay::Spline", {"m_points": track, "m_modes": ["Mirrored"] * 5, "m_loop": True,
                                    "m_distributedEvaluation": True}, cid=spline_id),
        # Asphalt: flat tiles laid along the curve and turned with it (a ribbon would face the camera).
        comp("ZBGameplay::SplinePlacer", {"m_spline": ref(spline_id), "m_density": 150, "m_objectToSpawn": ref(asphalt),
                                          "m_faceDirection": True, "m_rotationDirection": "UP"})],
        "children": [
            {"name": "CentreLine", "position": [0, 0.03, 0], "components": [
                comp("ZBGameplay::SplineDrawer", {"m_spline": ref(spline_id), "m_accuracy": 240,
                                                  "m_lineMat": "#F2F2F2CC", "m_lineCurve": {"m_from": 0.16, "m_to": 0.16}})]},
        ]}
    objects.append({"name": "AsphaltTile", "id": asphalt, "active": False,
                    "components": [mesh([0.23, 0.24, 0.28, 1])], "scale": [2 * ROAD_HALF_WIDTH, 0.04, 1.25]})
    objects.append(road)

    # Kerbs: a white band at each edge with red blocks placed along it, and trees along a wider ring.
    kerb_block = ids.new()
    tree = ids.new()
    bush = ids.new()
    objects.append({"name": "KerbBlock", "id": kerb_block, "active": False,
                    "components": [mesh([0.9, 0.16, 0.14, 1])], "scale": [0.9, 0.12, 0.9]})
    objects.append({"name": "Tree", "id": tree, "active": False, "components": [], "children": [
        part("Trunk", [0.45, 0.3, 0.18, 1], [0, 0.9, 0], [0.35, 1.8, 0.35], "Cylinder"),
        part("Crown", [0.16, 0.52, 0.22, 1], [0, 2.6, 0], [2.2, 2.2, 2.2], "Sphere"),
        part("CrownTop", [0.22, 0.62, 0.26, 1], [0, 3.5, 0], [1.4, 1.4, 1.4], "Sphere")]})
    objects.append({"name": "Bush", "id": bush, "active": False, "components": [], "children": [
        part("Leaves", [0.28, 0.6, 0.27, 1], [0, 0.45, 0], [1.4, 0.9, 1.4], "Sphere")]})
    for name, sx, sz, block_density in (("KerbOuter", 1 + ROAD_HALF_WIDTH / 13, 1 + ROAD_HALF_WIDTH / 24, 70),
                                        ("KerbInner", 1 - ROAD_HALF_WIDTH / 13, 1 - ROAD_HALF_WIDTH / 24, 56)):
        sid = ids.new()
        objects.append({"name": name, "position": [0, 0.05, 0], "components": [
            comp("ZBGameplay::Spline", {"m_points": track_points(sx, sz), "m_modes": ["Mirrored"] * 5, "m_loop": True,
                                        "m_distributedEvaluation": True}, cid=sid),
            comp("ZBGameplay::SplineDrawer", {"m_spline": ref(sid), "m_accuracy": 200, "m_lineMat": "#F5F5F5FF",
                                              "m_lineCurve": {"m_from": 0.7, "m_to": 0.7}}),
            comp("ZBGameplay::SplinePlacer", {"m_spline": ref(sid), "m_density": block_density,
                                              "m_objectToSpawn": ref(kerb_block)})]})
    for name, sx, sz, density, prop in (("TreesOuter", 1.55, 1.3, 26, tree), ("BushesInner", 0.45, 0.62, 9, bush)):
        sid = ids.new()
        objects.append({"name": name, "components": [
            comp("ZBGameplay::Spline", {"m_points": track_points(sx, sz), "m_modes": ["Mirrored"] * 5, "m_loop": True,
                                        "m_distributedEvaluation": True}, cid=sid),
            comp("ZBGameplay::SplinePlacer", {"m_spline": ref(sid), "m_density": density, "m_objectToSpawn": ref(prop)})]})

    # Start line: a chequered band across the road at the first anchor, and a gantry over it.
    p, (dx, dz), (nx, nz) = frame_at(track, 0.0)
    squares = []
    for row in range(2):
        for k in range(10):
            lateral = -ROAD_HALF_WIDTH + (k + 0.5) * (2 * ROAD_HALF_WIDTH / 10)
            along = (row - 0.5) * 0.54
            x = p[0] + nx * lateral + dx * along
            z = p[2] + nz * lateral + dz * along
            color = [0.96, 0.96, 0.96, 1] if (row + k) % 2 == 0 else [0.08, 0.08, 0.1, 1]
            squares.append(part(f"Square{row}{k}", color, [round(x, 3), 0.07, round(z, 3)], [0.54, 0.02, 0.54]))
    yaw = yaw_of(dx, dz)
    gantry = []
    for side in (-1, 1):
        x = p[0] + nx * side * (ROAD_HALF_WIDTH + 0.6)
        z = p[2] + nz * side * (ROAD_HALF_WIDTH + 0.6)
        gantry.append(part(f"Post{side}", [0.85, 0.85, 0.9, 1], [round(x, 3), 2.2, round(z, 3)], [0.35, 4.4, 0.35]))
    gantry.append(part("Banner", [0.9, 0.17, 0.2, 1], [p[0], 4.5, p[2]], [2 * ROAD_HALF_WIDTH + 1.6, 0.9, 0.3], "Box",
                       [0, yaw, 0]))
    objects.append({"name": "StartLine", "components": [], "children": squares + gantry})

    # Barriers that slide onto the road edge and back, driven by patterns; the car is slowed by them.
    obstacle_ids = []
    barriers = []
    for i, t in enumerate((0.17, 0.42, 0.66, 0.88)):
        p, (dx, dz), (nx, nz) = frame_at(track, t)
        side = 1 if i % 2 == 0 else -1
        out = [round(p[0] + nx * side * 4.6, 3), 0, round(p[2] + nz * side * 4.6, 3)]
        inn = [round(p[0] + nx * side * 2.0, 3), 0, round(p[2] + nz * side * 2.0, 3)]
        oid = ids.new()
        obstacle_ids.append(oid)
        slide = 0.9
        barriers.append({"name": f"Barrier{i}", "id": oid, "position": out, "rotation": [0, yaw_of(dx, dz), 0],
                         "components": [
                             comp("ZBGameplay::PatternMovement", {"m_type": "POSITION", "m_initial": out, "m_end": inn,
                                                                  "m_duration": slide,
                                                                  "m_curve": {"m_ease": "InOutSine"}}),
                             comp("ZBGameplay::PatternMovement", {"m_type": "DELAY", "m_duration": 0.8}),
                             comp("ZBGameplay::PatternMovement", {"m_type": "POSITION", "m_initial": inn, "m_end": out,
                                                                  "m_duration": slide,
                                                                  "m_curve": {"m_ease": "InOutSine"}}),
                             comp("ZBGameplay::PatternMovement", {"m_type": "DELAY", "m_duration": 1.4}),
                             comp("ZBGameplay::Pattern", {"m_timeOffset": round(i * 0.95, 2)})],
                         "children": [
                             part("Block", [1.0, 0.62, 0.05, 1], [0, 0.55, 0], [1.1, 1.1, 1.1]),
                             part("StripeA", [0.1, 0.1, 0.12, 1], [0, 0.55, 0], [1.12, 0.25, 1.12]),
                             part("Lamp", [1.0, 0.25, 0.2, 1], [0, 1.2, 0], [0.35, 0.2, 0.35], "Cylinder")]})
    # A spinning windmill in the infield, turned by a looping rotation.
    barriers.append({"name": "Windmill", "position": [0, 0, 0], "components": [], "children": [
        part("Mast", [0.94, 0.94, 0.96, 1], [0, 2.5, 0], [0.5, 5, 0.5], "Cylinder"),
        {"name": "Rotor", "position": [0, 5, 0.35], "components": [
            comp("ZBGameplay::PatternMovement", {"m_type": "ROTATION", "m_initial": [0, 0, 0], "m_end": [0, 0, 360],
                                                 "m_duration": 4, "m_loops": -1, "m_playAtStart": True})],
         "children": [part("BladeA", [0.9, 0.2, 0.22, 1], [0, 0, 0], [0.5, 5.6, 0.12]),
                      part("BladeB", [0.95, 0.95, 0.95, 1], [0, 0, 0], [5.6, 0.5, 0.12])]}]})
    objects.append({"name": "Obstacles", "components": [], "children": barriers})

    # Ranking rows, countdown, lap card, joystick.
    canvas_rect = ids.new()
    knob_rect = ids.new()
    joystick = ids.new()
    countdown_writer = ids.new()
    countdown_badge = ids.new()
    lap_text, time_text, best_text, hint_text = ids.new(), ids.new(), ids.new(), ids.new()
    row_ids = []
    rows = []
    # Three rows for the top places and an extra row, a little apart, for the player below them.
    for i in range(4):
        cell, bg, badge, name = ids.new(), ids.new(), ids.new(), ids.new()
        pos_text = ids.new()
        row_ids.append(cell)
        rows.append(obj(f"Row{i}", [
            rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -62 - i * 70 - (10 if i == 3 else 0)), (900, 62)),
            image(CARD, radius=31, cid=bg),
            comp("ZBGameplay::RankingCell", {
                "m_background": ref(bg), "m_icon": ref(badge), "m_nameText": ref(name), "m_positionText": ref(pos_text),
                "m_fontSizeChangePerPosition": 2, "m_colorLocalPlayerDifferent": True,
                "m_otherBackgroundColor": "#FFFFFFEE", "m_playeBackgroundrColor": "#FFE7A3FF",
                "m_otherTextColor": INK, "m_playerTextColor": "#1C1C28FF",
                "m_firstColor": GOLD, "m_secondColor": "#AEB6C4FF", "m_thirdColor": "#D9874AFF",
                "m_normalColor": "#6B7280FF"}, cid=cell)],
            children=[
                obj("Badge", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (38, 0), (50, 50)), image(GOLD, radius=25, cid=badge)],
                    children=[obj("Position", [fill_parent(), text("1", 30, PAPER, "MiddleCenter", cid=pos_text,
                                                                       m_fontStyle="Bold")])]),
                obj("Name", [rect((0, 0.5), (1, 0.5), (0, 0.5), (80, 0), (-110, 52)),
                             text("", 36, INK, "MiddleLeft", cid=name, m_fontStyle="Bold", m_resizeTextForBestFit=True,
                                  m_resizeTextMinSize=18, m_resizeTextMaxSize=36, m_horizontalOverflow="Overflow")]),
            ], active=i == 0))
    ranking = obj("Ranking", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -30), (960, 420)),
                              comp("ZBGameplay::RealTimeRankingWidget", {"m_elements": [ref(r) for r in row_ids[:3]],
                                                                          "m_extraElement": ref(row_ids[3])})],
                  children=[obj("Header", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (900, 54)),
                                           text("LIVE RANKING", 30, PAPER, "MiddleLeft", m_fontStyle="Bold")])] + rows)
    hud = [
        obj("TouchArea", [fill_parent(), image("#00000000", raycast=True), comp("ZBGameplay::TouchArea")]),
        ranking,
        obj("CountdownBadge", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 140), (380, 380)),
                               image("#1C1C28B3", radius=190, m_outlineWidth=10, m_outlineColor="#FFFFFFCC")],
            children=[obj("Countdown", [fill_parent(), text("", 190, PAPER, "MiddleCenter", m_fontStyle="Bold"),
                                        comp("ZBGameplay::TextWriter", {"m_letterPause": 0.06, "m_sound": True},
                                             cid=countdown_writer)])],
            active=False, oid=countdown_badge),
        obj("LapCard", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (960, 170)), image(CARD, radius=40)], children=[
            obj("Lap", [rect((0, 0.5), (0, 0.5), (0, 0.5), (44, 22), (300, 70)),
                        text("LAP 1", 52, INK, "MiddleLeft", cid=lap_text, m_fontStyle="Bold")]),
            obj("Time", [rect((0, 0.5), (0, 0.5), (0, 0.5), (44, -40), (360, 60)),
                         text("0:00.00", 44, MUTED, "MiddleLeft", cid=time_text)]),
            obj("Best", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-44, 0), (420, 80)),
                         text("BEST -:--.--", 48, SIREN_RED, "MiddleRight", cid=best_text, m_fontStyle="Bold")]),
        ]),
        obj("Hint", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 258), (820, 76)), image("#1C1C28A6", radius=38)],
            children=[obj("HintText", [fill_parent(), text("Drag anywhere to steer  ·  push up to boost", 36, PAPER,
                                                           "MiddleCenter", cid=hint_text)])]),
        obj("Joystick", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (280, 280)),
                         image("#FFFFFF40", radius=140, m_outlineWidth=8, m_outlineColor="#FFFFFFCC")],
            children=[obj("Knob", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (130, 130)),
                                   image("#FFFFFFF2", radius=65, m_outlineWidth=6, m_outlineColor="#1E5EFFFF")],
                          oid=None)],
            active=False, oid=joystick),
    ]
    # The knob's rect is referenced by the car: give its component an id.
    hud[-1]["children"][0]["components"][0]["id"] = knob_rect
    objects.append({"name": "Canvas", "components": [
        comp("engine::RectTransform", cid=canvas_rect), comp("engine::Canvas", {"m_sortingOrder": 0}),
        comp("engine::CanvasScaler", {"m_referenceResolution": [1080, 1920]})], "children": hud})

    # The cars.
    car = ids.new()
    ghost_template = ids.new()
    objects.append({"name": "PlayerCar", "id": car, "components": [
        comp("GhostRaceCar", {"m_spline": ref(spline_id), "m_knob": ref(knob_rect), "m_knobReach": 80,
                              "m_obstacles": [ref(o) for o in obstacle_ids], "m_bumpRadius": 1.3}),
        comp("ZBGameplay::RankedPlayer"), comp("TrackProgress", {"m_spline": ref(spline_id)})],
        "children": car_parts([1.0, 0.45, 0.1], [0.1, 0.1, 0.14], [0.12, 0.16, 0.26])})
    ghosts_root = ids.new()
    objects.append({"name": "Ghosts", "id": ghosts_root, "components": []})
    objects.append({"name": "GhostCar", "id": ghost_template, "active": False, "components": [
        comp("ZBGameplay::GhostPlayer", {"m_lerpTime": 0}), comp("GhostRacer"), comp("ZBGameplay::RankedPlayer"),
        comp("TrackProgress", {"m_spline": ref(spline_id)})],
        "children": car_parts([0.55, 0.8, 1.0], [1.0, 1.0, 1.0], [0.3, 0.45, 0.85], alpha=0.55)})

    # Pooled pops and the managers.
    effect = ids.new()
    effects_root = ids.new()
    objects.append({"name": "Effects", "id": effects_root, "components": []})
    objects.append({"name": "Pop", "id": effect, "active": False, "scale": [1, 0.25, 1],
                    "components": [mesh([1.0, 0.84, 0.2, 0.85], "Cylinder")]})
    objects.append(obj("GhostManager", [comp("ZBGameplay::GhostManager", {"m_frameRate": 30})]))
    objects.append(obj("Ranking", [comp("ZBGameplay::Ranking")]))
    objects.append(obj("VirtualJoystick", [comp("ZBGameplay::VirtualJoystick", {
        "m_canvas": ref(canvas_rect), "m_uiVisuals": ref(joystick), "m_followDistance": 0.3})]))
    director = ids.new()
    objects.append(obj("Director", [comp("GhostRaceShowcase", {
        "m_level": 1, "m_maxGhosts": 3, "m_latinNamesOnly": False, "m_car": ref(car), "m_countdown": ref(countdown_writer),
        "m_countdownBadge": ref(countdown_badge), "m_ghostTemplate": ref(ghost_template),
        "m_ghostsRoot": ref(ghosts_root), "m_effectTemplate": ref(effect), "m_effectsRoot": ref(effects_root),
        "m_lapText": ref(lap_text), "m_timeText": ref(time_text), "m_bestText": ref(best_text),
        "m_hintText": ref(hint_text)})], active=False, oid=director))

    # The core services (sound for the countdown), which switch the director on once they exist.
    core = [ids.new() for _ in range(8)]
    objects.append({"name": "Bootstrap", "id": core[0], "components": [comp("ZBCore::Bootstrap", {
        "m_coreUIInterface": ref(core[6]), "m_saveDataInterface": ref(core[2]), "m_audioInterface": ref(core[4]),
        "m_sceneExecutionOrder": [ref(director)]})], "children": [
        {"name": "SaveDataInterface", "id": core[1], "components": [comp("ProjectSaveDataInterface", cid=core[2])]},
        {"name": "AudioInterface", "id": core[3], "components": [comp("ZBAudio::AudioInterface", {
            "m_audioMixer": "Audio/Mixer", "m_allSnapshot": "All", "m_noneSnapshot": "None",
            "m_musicSnapshot": "Music", "m_sfxSnapshot": "SFX", "m_audioSoundList": "Audio/SoundList"}, cid=core[4])]},
        {"name": "CoreUIInterface", "id": core[5], "components": [comp("ZBCore::Interface::CoreUIInterface", {
            "m_prefabInfoPopUp": "Prefabs/Popups/PopUpInfo", "m_canvas": ref(core[7])}, cid=core[6])]},
        {"name": "CoreCanvas", "components": [comp("engine::RectTransform"),
                                              comp("engine::Canvas", {"m_sortingOrder": 100}, cid=core[7]),
                                              comp("engine::CanvasScaler", {"m_referenceResolution": [1080, 1920]})]}]})
    return {"objects": objects}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    path = os.path.join(content, "scenes", "GhostRaceShowcase.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\"objects\": [\n")
        objs = build()["objects"]
        f.write(",\n".join(json.dumps(o, ensure_ascii=False) for o in objs))
        f.write("\n]}\n")
    print(path)


if __name__ == "__main__":
    main()

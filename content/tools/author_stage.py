#!/usr/bin/env python3
"""Writes the road stage's authored JSON: the car templates, the police car, their animations, the
road scene and the scene list, and points the drivers and AssetsConfig at the car bodies.

Run it from anywhere after changing a body, a colour or the road layout; the files it writes are
checked in (the build only copies them). The Boot scene's objects are hand-authored.

World frame: the road runs along z, traffic drives towards -z, lanes enter at z = LANE_Z; the patrol
car waits on the left shoulder at z = 0. A car template is built with its nose at local +z; the Car
component turns it to face its move direction (-z) when it wakes.
"""

import json
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES = os.path.join(ROOT, "resources")

CARS_LAYER = 8
LANES = [0.0, 4.0, 8.0]
LANE_Z = 110.0
ROAD_CENTRE_X = 4.0
ROAD_WIDTH = 12.4
PLAYER_START = [-5.5, 0.0, 0.0]
# The strip lies across the road beside the patrol car's nose: the spike lesson's hold (which eases game
# time to a stop as a faulty car passes z 30) stops even the fastest lesson car before it, with room to
# lay the strip once the player taps.
SPIKES_Z = 4.0

# --------------------------------------------------------------------------------------------------
# small helpers


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data))
        f.write("\n")


def dumps(data):
    # Compact enough to read: short lists and leaf objects stay on one line.
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    return text


def r3(v):
    return [round(float(x), 4) for x in v]


def rgba(c, a=1.0):
    return r3([c[0], c[1], c[2], a])


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, oid=None,
        active=None, tag=None, layer=None):
    o = {"name": name}
    if oid is not None:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if position is not None:
        o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, fields=None, cid=None, enabled=None):
    c = {"type": type_}
    if cid is not None:
        c["id"] = cid
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def mesh(name, mesh_id, position, scale, colour, rotation=None, alpha=1.0, active=None, oid=None):
    return obj(name, position, rotation, scale,
               [comp("engine::MeshRenderer", {"m_mesh": mesh_id, "m_color": rgba(colour, alpha)})],
               active=active, oid=oid)


def box(name, position, scale, colour, rotation=None, alpha=1.0, active=None, oid=None):
    return mesh(name, "Box", position, scale, colour, rotation, alpha, active, oid)


def ref(i):
    return {"ref": i}


_EFFECTS = {}


def effect(template, position, rotation=None):
    """The objects of an effect template (Prefabs/Effects) written into the template being built, placed
    in its parent's frame (templates are read without a world, so they cannot copy other templates).
    The effects carry no local ids, so their objects can be copied as they are."""
    if template not in _EFFECTS:
        if template == "Prefabs/Effects/FaultSmoke":
            write_effects()
        with open(os.path.join(RES, template + ".json")) as f:
            _EFFECTS[template] = json.load(f)["template"]
    o = json.loads(json.dumps(_EFFECTS[template]))
    o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if not o.get("components"):
        o.pop("components", None)
    return o


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("engine::RectTransform", {"m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
                                          "m_pivot": list(pivot), "m_anchoredPosition": list(pos),
                                          "m_sizeDelta": list(size)})


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def clip(length, tracks, loop=False):
    c = {"length": length, "tracks": tracks}
    if loop:
        c["loop"] = True
    return {"animationClip": c}


def track(prop, keys, path="", interpolation=None):
    t = {"path": path, "property": prop, "keys": [{"t": k, "v": v} for k, v in keys]}
    if interpolation:
        t["interpolation"] = interpolation
    return t


def controller(states):
    return {"animatorController": {"layers": [{"name": "Base Layer", "states": states}]}}


def state(name, clip_path, nxt=None, speed=None):
    s = {"name": name, "clip": clip_path}
    if nxt:
        s["next"] = nxt
    if speed is not None:
        s["speed"] = speed
    return s


def ui_animator(states, cid=None):
    return comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": s} for s in states]}, cid=cid)


# --------------------------------------------------------------------------------------------------
# animations

def write_animations():
    a = "resources/Animations/"
    # Car body: the model leans into a lane change, swings round on a skid.
    write(a + "Car/CarIdle.json", clip(0.1, [track("localRotation", [(0, [0, 0, 0])], "Model"),
                                             track("localPosition", [(0, [0, 0, 0])], "Model")]))
    for name, sign in (("SwitchLaneLeft", -1), ("SwitchLaneRight", 1)):
        write(a + "Car/%s.json" % name, clip(1.0, [
            track("localRotation", [(0, [0, 0, 0]), (0.35, [0, 11 * sign, -3 * sign]), (1.0, [0, 0, 0])],
                  "Model", "easeInOut")]))
    write(a + "Car/CarSkid.json", clip(1.2, [
        track("localRotation", [(0, [0, 0, 0]), (0.45, [0, 48, 2]), (0.8, [0, 33, 0]), (1.2, [0, 36, 0])],
              "Model", "easeInOut"),
        track("localPosition", [(0, [0, 0, 0]), (0.7, [0.5, 0, 2.2]), (1.2, [0.6, 0, 2.4])], "Model",
              "easeInOut")]))
    write(a + "Car/CarBody.json", controller([
        state("CarIdle", "Animations/Car/CarIdle"),
        state("CarSkid", "Animations/Car/CarSkid"),
        state("SwitchLaneLeft", "Animations/Car/SwitchLaneLeft"),
        state("SwitchLaneRight", "Animations/Car/SwitchLaneRight")]))

    # Speed read-out: pops in, breathes while the laser is on, fades out.
    alpha = "engine::CanvasGroup.m_alpha"
    panel = "Identifier/Panel"
    write(a + "Car/SpeedTextIdle.json", clip(0.1, [track(alpha, [(0, [0])])]))
    write(a + "Car/SpeedTextIntro.json", clip(0.25, [
        track(alpha, [(0, [0]), (0.12, [1])]),
        track("localScale", [(0, [0.7, 0.7, 0.7]), (0.16, [1.1, 1.1, 1.1]), (0.25, [1, 1, 1])], panel)]))
    write(a + "Car/SpeedTextActiveIdle.json", clip(1.0, [
        track(alpha, [(0, [1])]),
        track("localScale", [(0, [1, 1, 1]), (0.5, [1.05, 1.05, 1.05]), (1.0, [1, 1, 1])], panel, "easeInOut")],
        loop=True))
    write(a + "Car/SpeedTextOutro.json", clip(0.3, [
        track(alpha, [(0, [1]), (0.3, [0])]),
        track("localScale", [(0, [1, 1, 1]), (0.3, [0.8, 0.8, 0.8])], panel)]))
    write(a + "Car/SpeedReadout.json", controller([
        state("SpeedTextIdle", "Animations/Car/SpeedTextIdle"),
        state("SpeedTextIntro", "Animations/Car/SpeedTextIntro", "SpeedTextActiveIdle"),
        state("SpeedTextActiveIdle", "Animations/Car/SpeedTextActiveIdle"),
        state("SpeedTextOutro", "Animations/Car/SpeedTextOutro", "SpeedTextIdle")]))

    # Fault props that move (the smoke and the fire are particle effects).
    write(a + "Faults/Hazards.json", clip(0.8, [track("active", [(0, [1]), (0.4, [0])], "On", "step")],
                                          loop=True))
    write(a + "Faults/HazardsLoop.json", controller([state("Loop", "Animations/Faults/Hazards")]))

    # Sirens: red and blue take turns.
    write(a + "Props/LightsIdle.json", clip(0.1, [track("active", [(0, [0])], "RedGlow", "step"),
                                                 track("active", [(0, [0])], "BlueGlow", "step")]))
    write(a + "Props/Lights.json", clip(0.5, [track("active", [(0, [1]), (0.25, [0])], "RedGlow", "step"),
                                             track("active", [(0, [0]), (0.25, [1])], "BlueGlow", "step")],
                                        loop=True))
    write(a + "Props/Sirens.json", controller([state("Lights_Idle", "Animations/Props/LightsIdle"),
                                               state("Lights", "Animations/Props/Lights")]))

    # Spike strip: hidden off the road, shot across all lanes in 0.45 s.
    write(a + "Props/SpikesIdle.json", clip(0.1, [track("localPosition", [(0, [-24, -3, 0])], "Strip")]))
    write(a + "Props/SpikeStrip.json", clip(0.45, [
        track("localPosition", [(0, [-11, 0.03, 0]), (0.45, [ROAD_CENTRE_X, 0.03, 0])], "Strip", "easeInOut")]))
    write(a + "Props/Spikes.json", controller([state("SpikesIdle", "Animations/Props/SpikesIdle"),
                                               state("SpikeStrip", "Animations/Props/SpikeStrip")]))


# --------------------------------------------------------------------------------------------------
# effects the cars carry

def write_effects():
    """The broken exhaust's smoke: the everyday exhaust puffs (Prefabs/Effects/ExhaustSmoke) made dark,
    dense and large, so that the fault reads at phone size from fifty metres."""
    with open(os.path.join(RES, "Prefabs", "Effects", "ExhaustSmoke.json")) as f:
        smoke = json.load(f)
    root = smoke["template"]
    root["name"] = "FaultSmoke"
    fields = root["children"][0]["components"][0]["fields"]
    fields.update({
        "m_duration": 0.2,
        "m_rateOverTime": 14,
        "m_bursts": [{"time": 0, "count": 2, "cycles": 1, "interval": 0.1}],
        "m_maxParticles": 90,
        "m_lifetime": [1.6, 2.3],
        "m_startSpeed": [2.2, 3.2],
        "m_startSize": [0.55, 0.75],
        "m_startColors": ["#3A3B3F", "#2E2F33", "#4A4B50"],
        "m_sizeOverLife": [{"t": 0, "v": 0.6}, {"t": 0.2, "v": 1.4}, {"t": 1, "v": 4.2}],
        "m_colorOverLife": [{"t": 0, "color": "#FFFFFF00"}, {"t": 0.05, "color": "#FFFFFFF0"},
                            {"t": 0.6, "color": "#FFFFFFB8"}, {"t": 1, "color": "#FFFFFF00"}],
        "m_gravity": -1.1,
        "m_seed": 17,
    })
    write("resources/Prefabs/Effects/FaultSmoke.json", smoke)


# --------------------------------------------------------------------------------------------------
# car bodies

PALETTE = {
    "Red": (0.86, 0.16, 0.14), "Orange": (0.98, 0.52, 0.12), "Yellow": (0.98, 0.80, 0.14),
    "Green": (0.18, 0.56, 0.26), "Mint": (0.55, 0.88, 0.72), "Teal": (0.10, 0.55, 0.58),
    "Blue": (0.16, 0.38, 0.86), "FadedBlue": (0.42, 0.55, 0.75), "Lilac": (0.72, 0.60, 0.90),
    "Purple": (0.50, 0.24, 0.70), "Pink": (0.96, 0.48, 0.70), "White": (0.94, 0.94, 0.95),
    "Silver": (0.74, 0.76, 0.80), "Grey": (0.46, 0.48, 0.52), "Black": (0.12, 0.12, 0.14),
    "Beige": (0.86, 0.78, 0.60), "Brown": (0.50, 0.34, 0.22), "Rust": (0.62, 0.32, 0.18),
    "Mustard": (0.85, 0.66, 0.18), "DarkRed": (0.55, 0.08, 0.10), "Navy": (0.14, 0.20, 0.42),
}

GLASS = (0.16, 0.22, 0.30)
TYRE = (0.08, 0.08, 0.09)
HUB = (0.70, 0.72, 0.75)
HEADLIGHT = (1.0, 0.96, 0.78)
TAILLIGHT = (0.85, 0.06, 0.06)
BUMPER = (0.20, 0.20, 0.22)

# Body shapes: overall width, length, ride (body bottom), body height, cabin [width, height, length,
# z offset], wheel diameter, extras.
SHAPES = {
    "Hatchback": dict(w=1.8, l=3.8, ride=0.3, h=0.62, cabin=(1.62, 0.62, 2.0, -0.45), wheel=0.64),
    "Sedan": dict(w=1.9, l=4.5, ride=0.3, h=0.6, cabin=(1.7, 0.58, 2.2, -0.2), wheel=0.66),
    "Estate": dict(w=1.9, l=4.7, ride=0.3, h=0.62, cabin=(1.7, 0.6, 3.1, -0.55), wheel=0.66),
    "Van": dict(w=2.05, l=5.0, ride=0.35, h=1.65, cabin=None, wheel=0.72),
    "Pickup": dict(w=2.0, l=5.2, ride=0.42, h=0.72, cabin=(1.9, 0.78, 1.7, 0.55), wheel=0.8),
    "SUV": dict(w=2.0, l=4.7, ride=0.45, h=0.85, cabin=(1.9, 0.72, 2.8, -0.35), wheel=0.82),
    "Sports": dict(w=1.95, l=4.4, ride=0.22, h=0.48, cabin=(1.5, 0.44, 1.6, -0.35), wheel=0.62),
    "Limo": dict(w=1.95, l=7.2, ride=0.3, h=0.62, cabin=(1.72, 0.58, 4.6, -0.3), wheel=0.68),
}


def wheels(s):
    w, l, d = s["w"], s["l"], s["wheel"]
    axle = l * 0.5 - max(0.75, d * 1.1)
    out = []
    for side, x in (("L", -w * 0.5 + 0.12), ("R", w * 0.5 - 0.12)):
        for end, z in (("Front", axle), ("Rear", -axle)):
            out.append(mesh("Wheel%s%s" % (end, side), "Cylinder", [x, d * 0.5, z], [d, 0.28, d], TYRE,
                            rotation=[0, 0, 90]))
            out.append(mesh("Hub%s%s" % (end, side), "Cylinder", [x + (0.02 if x > 0 else -0.02), d * 0.5, z],
                            [d * 0.5, 0.26, d * 0.5], HUB, rotation=[0, 0, 90]))
    return out


def body_parts(shape, colour, police=False):
    s = SHAPES[shape]
    w, l, ride, h = s["w"], s["l"], s["ride"], s["h"]
    top = ride + h
    parts = []
    c2 = tuple(min(1.0, x * 0.82) for x in colour)  # a darker shade for the lower body
    if shape == "Van":
        parts.append(box("Body", [0, ride + h * 0.5, -0.35], [w, h, l - 0.7], colour))
        parts.append(box("Hood", [0, ride + 0.42, l * 0.5 - 0.42], [w, 0.84, 0.84], colour))
        parts.append(box("Windscreen", [0, ride + 1.15, l * 0.5 - 0.71], [w * 0.9, 0.6, 0.06], GLASS,
                         rotation=[-20, 0, 0]))
        parts.append(box("SideWindowL", [-w * 0.5 - 0.01, ride + 1.2, l * 0.5 - 1.5], [0.04, 0.5, 1.2], GLASS))
        parts.append(box("SideWindowR", [w * 0.5 + 0.01, ride + 1.2, l * 0.5 - 1.5], [0.04, 0.5, 1.2], GLASS))
        parts.append(box("Stripe", [0, ride + 0.55, -0.35], [w + 0.02, 0.18, l - 0.75], c2))
        parts.append(box("Roof", [0, top + 0.03, -0.35], [w * 0.96, 0.06, l - 0.8], c2))
    else:
        parts.append(box("Body", [0, ride + h * 0.5, 0], [w, h, l], colour))
        parts.append(box("Sill", [0, ride + 0.08, 0], [w + 0.02, 0.16, l * 0.96], c2))
        cw, ch, cl, cz = s["cabin"]
        parts.append(box("Cabin", [0, top + ch * 0.5, cz], [cw, ch, cl], GLASS))
        parts.append(box("Roof", [0, top + ch - 0.04, cz], [cw + 0.04, 0.1, cl * 0.86], colour))
        parts.append(box("Pillars", [0, top + ch * 0.5, cz], [cw + 0.03, ch * 0.9, 0.16], colour))
        if shape == "Pickup":
            bed_l = l * 0.5 - 0.15 + cz - cl * 0.5
            bed_z = -l * 0.5 + bed_l * 0.5 + 0.05
            parts.append(box("BedWallL", [-w * 0.5 + 0.06, top + 0.22, bed_z], [0.12, 0.44, bed_l], colour))
            parts.append(box("BedWallR", [w * 0.5 - 0.06, top + 0.22, bed_z], [0.12, 0.44, bed_l], colour))
            parts.append(box("Tailgate", [0, top + 0.22, -l * 0.5 + 0.06], [w, 0.44, 0.12], colour))
            parts.append(box("Bed", [0, top + 0.02, bed_z], [w - 0.2, 0.04, bed_l], BUMPER))
        if shape == "Sports":
            parts.append(box("Spoiler", [0, top + 0.22, -l * 0.5 + 0.25], [w * 0.95, 0.05, 0.35], c2))
            parts.append(box("SpoilerPostL", [-0.6, top + 0.1, -l * 0.5 + 0.25], [0.06, 0.2, 0.1], c2))
            parts.append(box("SpoilerPostR", [0.6, top + 0.1, -l * 0.5 + 0.25], [0.06, 0.2, 0.1], c2))
            parts.append(box("Stripe", [0, top + 0.005, 0.0], [0.35, 0.02, l * 0.98], (0.97, 0.97, 0.97)))
        if shape == "SUV":
            parts.append(box("RoofRack", [0, top + s["cabin"][1] + 0.05, cz], [cw * 0.9, 0.06, cl * 0.7], BUMPER))
    # Lights and bumpers at both ends (the nose is +z).
    front = l * 0.5
    ly = ride + (0.55 if shape == "Van" else h * 0.62)
    for side, x in (("L", -w * 0.34), ("R", w * 0.34)):
        parts.append(box("Headlight" + side, [x, ly, front + 0.01], [w * 0.22, 0.16, 0.06], HEADLIGHT))
        parts.append(box("Taillight" + side, [x, ly, -front - 0.01], [w * 0.2, 0.14, 0.06], TAILLIGHT))
    parts.append(box("BumperFront", [0, ride + 0.12, front + 0.04], [w * 1.01, 0.2, 0.12], BUMPER))
    parts.append(box("BumperRear", [0, ride + 0.12, -front - 0.04], [w * 1.01, 0.2, 0.12], BUMPER))
    parts.append(box("Grille", [0, ly - 0.05, front + 0.015], [w * 0.3, 0.14, 0.04], BUMPER))
    if shape == "Limo":
        parts.append(box("Ribbon", [0, top + s["cabin"][1] + 0.0, s["cabin"][3]], [0.14, 0.03, s["cabin"][2] * 0.9],
                         (0.95, 0.55, 0.75)))
    if police:
        parts.append(box("DoorPanelL", [-w * 0.5 - 0.005, ride + h * 0.5, 0.1], [0.02, h * 0.9, l * 0.42],
                         (0.1, 0.1, 0.12)))
        parts.append(box("DoorPanelR", [w * 0.5 + 0.005, ride + h * 0.5, 0.1], [0.02, h * 0.9, l * 0.42],
                         (0.1, 0.1, 0.12)))
        parts.append(box("StripeL", [-w * 0.5 - 0.01, ride + h * 0.55, 0.1], [0.02, 0.12, l * 0.9],
                         (0.12, 0.35, 0.9)))
        parts.append(box("StripeR", [w * 0.5 + 0.01, ride + h * 0.55, 0.1], [0.02, 0.12, l * 0.9],
                         (0.12, 0.35, 0.9)))
    return parts + wheels(s)


def roof_top(shape):
    s = SHAPES[shape]
    top = s["ride"] + s["h"]
    return top + (s["cabin"][1] if s["cabin"] else 0.0), (s["cabin"][3] if s["cabin"] else -0.35)


def light_bar(ids, shape):
    """The sirens: a light bar on the roof with its own animator. Returns (object, sirens component id)."""
    y, z = roof_top(shape)
    sirens = ids()
    animator = ids()
    parts = [box("Base", [0, 0.0, 0], [1.2, 0.08, 0.32], (0.15, 0.15, 0.17)),
             box("RedDim", [-0.3, 0.1, 0], [0.55, 0.14, 0.28], (0.45, 0.06, 0.06)),
             box("BlueDim", [0.3, 0.1, 0], [0.55, 0.14, 0.28], (0.06, 0.12, 0.45)),
             box("RedGlow", [-0.3, 0.11, 0], [0.6, 0.18, 0.32], (1.0, 0.12, 0.1), active=False),
             box("BlueGlow", [0.3, 0.11, 0], [0.6, 0.18, 0.32], (0.15, 0.4, 1.0), active=False)]
    o = obj("LightBar", [0, y + 0.05, z], children=parts, components=[
        comp("engine::Animator", {"m_controller": "Animations/Props/Sirens"}),
        ui_animator(["Lights", "Lights_Idle"], animator),
        comp("SirensController", {"m_animator": ref(animator)}, cid=sirens)])
    return o, sirens


def fault_props(ids, shape):
    """One prop per fault, each marked with its CarType. Returns (objects, tag component ids)."""
    s = SHAPES[shape]
    w, l, ride, h = s["w"], s["l"], s["ride"], s["h"]
    top = ride + h
    tags = []
    props = []

    def tagged(name, car_type, position, children, animator=None):
        tid = ids()
        tags.append(tid)
        comps = [comp("CarTypeTag", {"m_carTag": car_type}, cid=tid)]
        if animator:
            comps.append(comp("engine::Animator", {"m_controller": animator}))
        props.append(obj(name, position, components=comps, children=children, active=False))

    # A broken exhaust pours thick dark smoke (a heavier copy of the exhaust's own puffs).
    tagged("BrokenExhaust", "BROKEN_EXHAUST", [0, 0, -l * 0.5],
           [mesh("Pipe", "Cylinder", [0.35, ride + 0.05, -0.1], [0.16, 0.34, 0.16], (0.25, 0.25, 0.25),
                 rotation=[90, 0, 0]),
            effect("Prefabs/Effects/FaultSmoke", [0.35, ride + 0.05, -0.2])])
    hood_z = l * 0.5 - 0.7 if shape != "Van" else l * 0.5 - 0.4
    hood_y = top if shape != "Van" else ride + 0.84
    # Flames that flicker on the bonnet with their glow, embers and smoke.
    tagged("Fire", "FIRE", [0, hood_y, hood_z], [effect("Prefabs/Effects/BonnetFire", [0, 0.02, 0])])
    ly = ride + (0.55 if shape == "Van" else h * 0.62)
    tagged("BrokenHeadlights", "HEADLIGHTS", [0, ly, l * 0.5 + 0.05],
           [box("DeadL", [-w * 0.34, 0, 0], [w * 0.3, 0.26, 0.07], (0.06, 0.06, 0.07)),
            box("DeadR", [w * 0.34, 0, 0], [w * 0.3, 0.26, 0.07], (0.06, 0.06, 0.07)),
            box("Crack", [w * 0.34, -0.02, 0.03], [w * 0.27, 0.03, 0.02], (0.8, 0.8, 0.8), rotation=[0, 0, 35]),
            box("Dangling", [-w * 0.34, -0.16, 0.06], [w * 0.2, 0.14, 0.05], HEADLIGHT, rotation=[35, 0, 20])])
    amber = (1.0, 0.62, 0.05)
    glow = (1.0, 0.85, 0.35)
    corners = []
    # Lamps large enough to blink at phone size, each with a pale hot centre.
    for end, z in (("F", l * 0.5 + 0.04), ("B", -l * 0.5 - 0.04)):
        for side, x in (("L", -w * 0.5 + 0.14), ("R", w * 0.5 - 0.14)):
            corners.append(box("Lamp" + end + side, [x, ly + 0.12, z], [0.34, 0.24, 0.12], amber))
            corners.append(box("Glow" + end + side, [x, ly + 0.12, z + (0.04 if end == "F" else -0.04)],
                               [0.18, 0.12, 0.06], glow))
    tagged("HazardLights", "HAZARD_LIGHTS", [0, 0, 0],
           [obj("On", children=corners)] +
           [box("Mirror" + side, [x * (w * 0.5 + 0.1), top + 0.2, s["cabin"][3] + s["cabin"][2] * 0.5
                                   if s["cabin"] else l * 0.5 - 0.9], [0.18, 0.14, 0.1], amber)
            for side, x in (("L", -1), ("R", 1))],
           "Animations/Faults/HazardsLoop")
    return props, tags


def read_out(ids, height):
    """The speed read-out: a world-space canvas with the scan ring and the speed number."""
    rid = {"canvasAnimator": ids(), "identifier": ids(), "ring": ids(), "text": ids()}
    canvas = obj("ReadOut", [0, height, 0], [0, 180, 0], [0.0155, 0.0155, 0.0155], components=[
        rect(size=(220, 220)),
        comp("engine::Canvas", {"m_renderMode": "WorldSpace"}),
        comp("engine::CanvasGroup", {"m_alpha": 0}),
        comp("engine::Animator", {"m_controller": "Animations/Car/SpeedReadout"}),
        comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": n} for n in (
            "SpeedTextIntro", "SpeedTextOutro", "SpeedTextIdle", "SpeedTextActiveIdle")]}, cid=rid["canvasAnimator"])],
        children=[obj("Identifier", oid=rid["identifier"], components=[stretch()], children=[
            obj("Panel", components=[stretch()], children=[
                obj("Back", components=[rect(size=(220, 220)), comp("engine::Image", {
                    "m_color": "#0E1626D9", "m_cornerRadius": 110, "m_raycastTarget": False})]),
                obj("Ring", components=[rect(size=(200, 200)), comp("engine::Image", {
                    "m_color": "#FFFFFFFF", "m_cornerRadius": 100, "m_type": "Filled", "m_fillMethod": "Radial360",
                    "m_fillAmount": 0, "m_raycastTarget": False}, cid=rid["ring"])]),
                obj("Inner", components=[rect(size=(152, 152)), comp("engine::Image", {
                    "m_color": "#0E1626FF", "m_cornerRadius": 76, "m_raycastTarget": False})]),
                obj("Speed", components=[rect(pos=(0, 14), size=(200, 96)), comp("engine::Text", {
                    "m_text": "0", "m_fontSize": 76, "m_fontStyle": "Bold", "m_color": "#FFFFFFFF",
                    "m_alignment": "MiddleCenter", "m_raycastTarget": False}, cid=rid["text"])], children=[
                    # The unit goes with the number (shown when the scan locks it).
                    obj("Unit", components=[rect(pos=(0, -56), size=(150, 40)), comp("engine::Text", {
                        "m_text": "mph", "m_fontSize": 30, "m_fontStyle": "Bold", "m_color": "#C9D6EAFF",
                        "m_alignment": "MiddleCenter", "m_raycastTarget": False})])])])])])
    return canvas, rid


def skid_trails(s):
    w, l = s["w"], s["l"]
    trails = []
    for side, x in (("L", -w * 0.5 + 0.12), ("R", w * 0.5 - 0.12)):
        trails.append(box("Trail" + side, [x, 0.015, -l * 0.5 - 3.0], [0.3, 0.01, 6.5], (0.05, 0.05, 0.05), alpha=0.75))
    return trails


def car_template(name, shape, colour_name, description, police=False):
    ids = Ids()
    s = SHAPES[shape]
    colour = PALETTE[colour_name]
    root_ids = {k: ids() for k in ("collider", "agent", "animator", "front", "model", "trails", "car")}
    props, tags = fault_props(ids, shape)
    exhaust = effect("Prefabs/Effects/ExhaustSmoke", [0.35, s["ride"] + 0.05, -s["l"] * 0.5 - 0.15])
    model_children = body_parts(shape, colour, police) + props + [exhaust]
    extra = []
    sirens = None
    if police:
        bar, sirens = light_bar(ids, shape)
        model_children.append(bar)
    roof, _ = roof_top(shape)
    # High enough that the bonnet fire and the smoke stay in sight under it.
    readout, rid = read_out(ids, roof + 3.0)
    height = roof
    components = [
        comp("BoxCollider", {"m_size": r3([s["w"], height, s["l"]]), "m_center": r3([0, height * 0.5, 0]),
                                     "m_isTrigger": True}, cid=root_ids["collider"]),
        comp("Rigidbody", {"m_isKinematic": True, "m_mass": 1, "m_drag": 3, "m_angularDrag": 3}),
        comp("NavAgent", {"m_speed": 18, "m_acceleration": 40, "m_angularSpeed": 240,
                                  "m_stoppingDistance": 1.0}, cid=root_ids["agent"], enabled=False),
        comp("engine::Animator", {"m_controller": "Animations/Car/CarBody"}),
        comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": n} for n in (
            "CarSkid", "CarIdle", "SwitchLaneLeft", "SwitchLaneRight")]}, cid=root_ids["animator"]),
        comp("Car", {
            "m_speedFillImage": ref(rid["ring"]),
            "m_scanningColour": "#FFFFFFFF",
            "m_medSpeedColour": "#FF9500FF",
            "m_badSpeedColour": "#E53935FF",
            "m_speedText": ref(rid["text"]),
            "m_speedIdentifier": ref(rid["identifier"]),
            "m_carDescription": description,
            "m_agent": ref(root_ids["agent"]),
            "m_carFront": ref(root_ids["front"]),
            "m_animator": ref(root_ids["animator"]),
            "m_canvasAnimator": ref(rid["canvasAnimator"]),
            "m_skidTrails": ref(root_ids["trails"]),
            "m_carModel": ref(root_ids["model"]),
            "m_carTags": [ref(t) for t in tags]}, cid=root_ids["car"]),
    ]
    if police:
        components.append(comp("CopCar", {"m_sirens": ref(sirens)}))
    children = [
        obj("Front", [0, 0.6, s["l"] * 0.5 + 0.1], oid=root_ids["front"]),
        obj("Model", oid=root_ids["model"], children=model_children),
        obj("SkidTrails", oid=root_ids["trails"], active=False, children=skid_trails(s)),
        readout,
    ] + extra
    return {"template": obj(name, components=components, children=children, tag="AICar", layer=CARS_LAYER)}


# Which body each driver drives (by the car the record names).
DRIVER_CARS = {
    "BannedBernie": ("Sedan", "Green"), "BlazingBarry": ("Sports", "DarkRed"), "BlinkyBea": ("Sports", "Grey"),
    "BoyRacerBrad": ("Sports", "Blue"), "CommuterKim": ("Sedan", "Silver"), "DadDave": ("Van", "Navy"),
    "DimDennis": ("Estate", "Brown"), "DoctorAmira": ("Hatchback", "White"), "DodgyDel": ("Van", "Rust"),
    "FakePlateFlo": ("Van", "White"), "FarmerFred": ("Pickup", "Green"), "GnomeThiefGus": ("Pickup", "Red"),
    "GrandmaRose": ("Hatchback", "Mint"), "HonkyHank": ("Sports", "Green"), "HurryHarriet": ("Sedan", "Blue"),
    "IceCreamIda": ("Van", "Pink"), "JewelJade": ("Sports", "Silver"), "JoyriderJo": ("Hatchback", "Red"),
    "LateLola": ("Hatchback", "Lilac"), "LeadFootLou": ("Hatchback", "Orange"), "MailMo": ("Van", "Red"),
    "PizzaPaolo": ("Van", "Orange"), "RallyRita": ("Sports", "Yellow"), "RockstarRae": ("Sports", "Pink"),
    "SelfieSue": ("Sports", "Purple"), "SlickVinnie": ("Sedan", "Black"), "SmokySid": ("Sedan", "Rust"),
    "SnackStan": ("Van", "Mustard"), "StudentSam": ("Hatchback", "FadedBlue"), "SundaySteve": ("Estate", "Beige"),
    "TailgateTom": ("SUV", "Black"), "TaxiTariq": ("Sedan", "Yellow"), "VanThiefNicky": ("Van", "Yellow"),
    "VetVera": ("Estate", "Teal"), "WeddingWanda": ("Limo", "White"),
}
POLICE_TEMPLATE = "Prefabs/Cars/Police"


def write_cars():
    drivers_dir = os.path.join(RES, "Drivers")
    made = {}
    for file in sorted(os.listdir(drivers_dir)):
        name = file[:-5]
        if name == "PoliceDriver":
            model = POLICE_TEMPLATE
        else:
            shape, colour = DRIVER_CARS[name]
            model = "Prefabs/Cars/%s%s" % (colour, shape)
            made[model] = (shape, colour)
        set_field(os.path.join(drivers_dir, file), "carModel", model)
    for model, (shape, colour) in sorted(made.items()):
        name = model.split("/")[-1]
        write("resources/%s.json" % model, car_template(name, shape, colour, "%s %s" % (colour.lower(), shape.lower())))
    write("resources/%s.json" % POLICE_TEMPLATE, car_template("Police", "Sedan", "White", "police cruiser",
                                                              police=True))
    set_field(os.path.join(RES, "Config", "AssetsConfig.json"), "PoliceCar", POLICE_TEMPLATE)


def set_field(path, field, value):
    # Only the one value changes, so the hand-written records keep their layout.
    with open(path) as f:
        text = f.read()
    text, n = re.subn(r'"%s": (null|"[^"]*")' % field, '"%s": "%s"' % (field, value), text)
    assert n == 1, path
    with open(path, "w") as f:
        f.write(text)


# --------------------------------------------------------------------------------------------------
# the road

GRASS = (0.42, 0.68, 0.30)
ASPHALT = (0.29, 0.30, 0.33)
PAINT = (0.96, 0.96, 0.92)
GRAVEL = (0.50, 0.49, 0.46)
TRUNK = (0.45, 0.30, 0.18)
LEAVES = [(0.20, 0.52, 0.22), (0.26, 0.60, 0.24), (0.16, 0.44, 0.20)]


def lcg(seed):
    state = [seed]

    def rnd():
        state[0] = (state[0] * 1103515245 + 12345) % (1 << 31)
        return state[0] / float(1 << 31)
    return rnd


def tree(name, x, z, size, colour):
    return obj(name, [x, 0, z], children=[
        mesh("Trunk", "Cylinder", [0, size * 0.45, 0], [0.35 * size, size * 0.9, 0.35 * size], TRUNK),
        mesh("Crown", "Sphere", [0, size * 1.35, 0], [1.6 * size, 1.5 * size, 1.6 * size], colour),
        mesh("Top", "Sphere", [0.15 * size, size * 2.0, 0.1 * size], [1.0 * size, 1.0 * size, 1.0 * size], colour)])


def house(name, x, z, w, d, h, wall, roof, yaw):
    return obj(name, [x, 0, z], [0, yaw, 0], children=[
        box("Walls", [0, h * 0.5, 0], [w, h, d], wall),
        box("RoofL", [-w * 0.25, h + w * 0.18, 0], [w * 0.62, 0.15, d * 1.08], roof, rotation=[0, 0, 32]),
        box("RoofR", [w * 0.25, h + w * 0.18, 0], [w * 0.62, 0.15, d * 1.08], roof, rotation=[0, 0, -32]),
        box("Door", [-w * 0.5 - 0.02, 0.9, 0], [0.05, 1.8, 1.0], (0.35, 0.22, 0.14)),
        box("WindowA", [-w * 0.5 - 0.02, h * 0.6, d * 0.28], [0.05, 1.0, 1.1], (0.65, 0.82, 0.95)),
        box("WindowB", [-w * 0.5 - 0.02, h * 0.6, -d * 0.28], [0.05, 1.0, 1.1], (0.65, 0.82, 0.95))])


def road_scene():
    ids = Ids()
    spawner = ids()
    children = []
    length, z0 = 330.0, -90.0
    zc = z0 + length * 0.5
    children.append(mesh("Ground", "Plane", [0, -0.03, zc + 60], [700, 1, 700], GRASS))
    children.append(box("Asphalt", [ROAD_CENTRE_X, -0.045, zc], [ROAD_WIDTH, 0.1, length], ASPHALT))
    children.append(box("Shoulder", [-5.7, -0.05, zc], [7.0, 0.1, length], GRAVEL))
    children.append(box("Kerb", [-9.25, 0.0, zc], [0.3, 0.12, length], (0.8, 0.8, 0.78)))
    children.append(box("VergeRight", [ROAD_CENTRE_X + ROAD_WIDTH * 0.5 + 0.6, -0.04, zc], [1.2, 0.1, length],
                        (0.36, 0.58, 0.27)))
    lines = []
    for x in (LANES[0] - 1.95, LANES[-1] + 1.95):
        lines.append(box("Edge", [x, 0.012, zc], [0.16, 0.01, length], PAINT))
    for i in range(len(LANES) - 1):
        x = (LANES[i] + LANES[i + 1]) * 0.5
        z = z0 + 2
        n = 0
        while z < z0 + length - 2:
            lines.append(box("Dash%d_%d" % (i, n), [x, 0.012, z], [0.15, 0.01, 3.0], PAINT))
            z += 8.0
            n += 1
    children.append(obj("LaneMarkings", children=lines))
    # Where cars enter, one marker per lane; and the bays.
    children.append(obj("Lanes", children=[
        obj("Lane%d" % i, [x, 0, LANE_Z], components=[comp("CarSpawn", {"m_laneIdx": i})])
        for i, x in enumerate(LANES)]))
    bays = []
    for i, x in enumerate(LANES):
        # The patrol car darts out (a quick agent) to a point a little behind its start: a car held by
        # the pull-over tutorial around z 20 must not reach it first and must still be 5 units off when
        # it arrives. The stopped car then turns away, up the road, to the shoulder.
        bays.append(obj("PlayerBay%d" % i, [x - 0.2, 0, -8.0], components=[
            comp("PullOverPoint", {"m_lane": i, "m_charType": "PLAYER"})]))
        bays.append(obj("AIBay%d" % i, [PLAYER_START[0], 0, 14.0 + 1.5 * i], components=[
            comp("PullOverPoint", {"m_lane": i, "m_charType": "AI"})]))
    children.append(obj("Bays", children=bays))
    children.append(obj("PlayerStart", PLAYER_START, components=[comp("SpawnPoint", {"m_characterID": "PLAYER"})]))
    children.append(obj("CarSpawner", oid=spawner, components=[comp("CarSpawner")]))
    # The spike strip: hidden off the road until the spikes button shoots it across every lane.
    spikes = [box("Band", [0, 0, 0], [ROAD_WIDTH + 1.0, 0.05, 0.55], (0.12, 0.12, 0.13))]
    n = 0
    x = -ROAD_WIDTH * 0.5
    while x <= ROAD_WIDTH * 0.5 + 0.01:
        spikes.append(box("Spike%d" % n, [x, 0.1, 0], [0.12, 0.2, 0.12], (0.82, 0.84, 0.88), rotation=[45, 0, 45]))
        x += 0.5
        n += 1
    for side, x in (("L", -ROAD_WIDTH * 0.5 - 0.6), ("R", ROAD_WIDTH * 0.5 + 0.6)):
        spikes.append(box("Cap" + side, [x, 0.08, 0], [0.5, 0.16, 0.7], (0.98, 0.78, 0.1)))
    spikes_animator = ids()
    children.append(obj("Spikes", [0, 0, SPIKES_Z], components=[
        # Real time: the strip shoots out as fast while the lesson is easing game time back up.
        comp("engine::Animator", {"m_controller": "Animations/Props/Spikes", "m_updateMode": "UnscaledTime"}),
        ui_animator(["SpikeStrip", "SpikesIdle"], spikes_animator),
        comp("SpikesController", {"m_animator": ref(spikes_animator)})], children=[
        obj("Strip", [-24, -3, 0], tag="Spikes", layer=10, components=[
            comp("BoxCollider", {"m_size": [ROAD_WIDTH + 1.0, 0.3, 0.9], "m_isTrigger": True})],
            children=spikes),
        obj("SpikeCase", [-9.6, 0, 0], children=[
            box("Crate", [0, 0.35, 0], [1.0, 0.7, 1.2], (0.98, 0.78, 0.1)),
            box("Lid", [0, 0.72, 0], [1.05, 0.06, 1.25], (0.15, 0.15, 0.15)),
            box("Stripe", [0.51, 0.35, 0], [0.02, 0.18, 1.2], (0.15, 0.15, 0.15))])]))
    # Roadside scenery.
    rnd = lcg(7)
    trees = []
    z = -40.0
    n = 0
    while z < 230:
        x = -13.0 - rnd() * 14.0
        if z > 6 or x < -20:
            trees.append(tree("TreeL%d" % n, x, z, 1.2 + rnd() * 1.0, LEAVES[n % 3]))
        x = 15.0 + rnd() * 6.0
        trees.append(tree("TreeR%d" % n, x, z + rnd() * 6, 1.1 + rnd() * 1.1, LEAVES[(n + 1) % 3]))
        z += 9.0 + rnd() * 6.0
        n += 1
    children.append(obj("Trees", children=trees))
    walls = [(0.95, 0.90, 0.80), (0.86, 0.62, 0.50), (0.80, 0.86, 0.92), (0.95, 0.82, 0.55)]
    roofs = [(0.62, 0.22, 0.16), (0.30, 0.32, 0.38), (0.52, 0.30, 0.20)]
    houses = []
    for i, z in enumerate((30.0, 62.0, 95.0, 130.0, 168.0, 205.0)):
        houses.append(house("House%d" % i, 27.0 + (i % 2) * 5.0, z, 6.0, 8.0, 3.6 + (i % 3) * 0.6,
                            walls[i % 4], roofs[i % 3], 0))
    children.append(obj("Houses", children=houses))
    lamps = []
    for i, z in enumerate(range(-20, 220, 28)):
        lamps.append(obj("Lamp%d" % i, [-9.3, 0, float(z)], children=[
            mesh("Pole", "Cylinder", [0, 3.0, 0], [0.16, 6.0, 0.16], (0.55, 0.57, 0.6)),
            box("Arm", [0.9, 5.95, 0], [1.8, 0.1, 0.12], (0.55, 0.57, 0.6)),
            box("Head", [1.7, 5.85, 0], [0.6, 0.15, 0.3], (1.0, 0.95, 0.75))]))
    children.append(obj("Lamps", children=lamps))
    posts = []
    for i, z in enumerate(range(-30, 225, 6)):
        posts.append(box("Post%d" % i, [-12.2, 0.5, float(z)], [0.15, 1.0, 0.15], (0.95, 0.95, 0.95)))
    posts.append(box("RailTop", [-12.2, 0.85, 97.5], [0.08, 0.12, 255], (0.95, 0.95, 0.95)))
    children.append(obj("Fence", children=posts))
    hills = []
    for i, (x, z, s, c) in enumerate(((-60, 300, 70, (0.36, 0.58, 0.34)), (10, 330, 90, (0.40, 0.62, 0.36)),
                                      (80, 300, 75, (0.34, 0.55, 0.33)), (-140, 260, 60, (0.38, 0.60, 0.35)),
                                      (150, 250, 60, (0.38, 0.60, 0.35)))):
        hills.append(mesh("Hill%d" % i, "Sphere", [x, -s * 0.28, z], [s * 1.6, s * 0.8, s], c))
    children.append(obj("Hills", children=hills))
    clouds = []
    for i, (x, y, z) in enumerate(((-40, 55, 260), (30, 70, 300), (90, 60, 280), (-110, 75, 320), (5, 48, 220))):
        clouds.append(obj("Cloud%d" % i, [x, y, z], children=[
            mesh("A", "Sphere", [0, 0, 0], [22, 8, 12], (1, 1, 1)),
            mesh("B", "Sphere", [9, 2, 1], [16, 9, 10], (0.97, 0.98, 1.0)),
            mesh("C", "Sphere", [-9, -1, 0], [14, 6, 9], (0.97, 0.98, 1.0))]))
    children.append(obj("Clouds", children=clouds))
    sign = obj("CheckpointSign", [-9.4, 0, 9.0], [0, -8, 0], children=[
        mesh("Post", "Cylinder", [0, 1.1, 0], [0.12, 2.2, 0.12], (0.6, 0.6, 0.62)),
        box("Board", [0, 2.5, 0], [1.8, 1.0, 0.06], (0.12, 0.32, 0.78)),
        obj("Face", [0, 2.5, -0.04], [0, 0, 0], [0.006, 0.006, 0.006], components=[
            rect(size=(300, 160)), comp("engine::Canvas", {"m_renderMode": "WorldSpace"})], children=[
            obj("Text", components=[stretch(), comp("engine::Text", {
                "m_text": "SPEED\nCHECK", "m_fontSize": 58, "m_fontStyle": "Bold", "m_color": "#FFFFFFFF",
                "m_alignment": "MiddleCenter", "m_raycastTarget": False})])])])
    children.append(sign)
    # The round's limit at the roadside, in view from the patrol car, with its unit.
    children.append({"template": "Prefabs/UI/SpeedLimitSign", "name": "SpeedLimitSign",
                     "position": [ROAD_CENTRE_X + ROAD_WIDTH * 0.5 + 1.8, 0, 42.0]})
    # Cars going by behind the start screen.
    children.append(obj("IdleTraffic", components=[comp("IdleTraffic")]))
    root = obj("Road01", components=[comp("ZBGameplay::SceneRoot"), comp("GameRoot", {"m_carSpawner": ref(spawner)})],
               children=children)
    write("scenes/Road01.json", {"objects": [root]})
    write("resources/Scenes/RoadScenes.json", {"type": "ZBGameplay::SimpleSceneListData",
                                               "fields": {"levels": [{"m_name": "Road01"}]}})

# --------------------------------------------------------------------------------------------------
# the game scene's objects in the Boot scene (placed before the bootstrap, activated by its list)

BOOT_FIRST_ID = 100


def look(position, target):
    d = [t - p for t, p in zip(target, position)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return [pitch, yaw, 0.0]


CAMERAS = {
    # name: (position, look-at point, field of view)
    "RotatedCamera": ([-11.0, 12.5, -19.0], [4.0, 0.0, 24.0], 55),
    "StraightCamera": ([3.0, 6.5, -22.0], [4.0, 1.0, 40.0], 55),
    # The pull-over: the patrol car out at its bay (z -8) and the stopped car turning into the
    # shoulder's bay (x -5.5, z 14..17), both in the shot.
    "RightRotatedCamera": ([13.0, 15.0, -25.0], [-0.5, 0.0, 5.0], 55),
    "InvestigationCamera": ([-5.5, 2.0, -0.5], [-5.5, 1.2, 1.5], 70),
    # Aimed between the patrol car and the car it hit every frame (CameraManager), from far enough back
    # for both.
    "CrashedCamera": ([-15.0, 14.0, -27.0], [1.0, 0.0, -6.0], 55),
    "EscapedTargetCamera": ([-9.0, 4.5, -7.0], [4.0, 0.0, 30.0], 55),
    # Turned every frame to the middle of the skidding car and the patrol car (the strip lies by its nose).
    "SkidCamera": ([-17.0, 13.0, -17.0], [-1.0, 0.0, 3.0], 55),
}


def laptop(ids):
    """The laptop on the patrol car's hood: its model (hidden until the investigation) with the screen's
    world canvas, and the pose the investigation camera takes."""
    lid = {"controller": ids(), "model": ids(), "pose": ids()}
    # The screens' laptop canvas (record, portrait, badges), 512 x 352 units, fitted to the lid.
    screen_canvas = {"template": "Prefabs/UI/Laptop", "position": [0, 0, -0.026], "scale": [0.00283] * 3}
    # Authored active so that the laptop canvas wakes (and listens for the investigation) with the
    # game; the player hides the model when the patrol starts and shows it for the investigation.
    model = obj("Model", oid=lid["model"], children=[
        box("Stand", [0, 0.05, 0], [0.5, 0.1, 0.4], (0.2, 0.2, 0.22)),
        box("Base", [0, 0.12, 0.05], [1.45, 0.05, 0.95], (0.18, 0.19, 0.22)),
        box("Keys", [0, 0.15, 0.02], [1.25, 0.01, 0.5], (0.32, 0.33, 0.36)),
        obj("Lid", [0, 0.14, 0.5], [14, 0, 0], children=[
            obj("Panel", [0, 0.47, 0], children=[
                box("Shell", [0, 0, 0], [1.45, 0.95, 0.04], (0.18, 0.19, 0.22)),
                screen_canvas])])])
    o = obj("Laptop", [0, 0.9, 1.6], scale=[0.62, 0.62, 0.62], components=[
        comp("LaptopController", {"m_cameraTransform": ref(lid["pose"]), "m_model": ref(lid["model"])},
             cid=lid["controller"])], children=[
        model,
        # Close enough that the laptop's screen fills the phone's width.
        obj("CameraPose", [0, 1.28, -1.42], look([0, 1.28, -1.42], [0, 0.6, 0.62]), oid=lid["pose"])])
    return o, lid


def player(ids):
    pid = {k: ids() for k in ("agent", "beam", "laserStart", "trails")}
    lap, lid = laptop(ids)
    bar, sirens = light_bar(ids, "Sedan")
    s = SHAPES["Sedan"]
    model = obj("Model", children=body_parts("Sedan", PALETTE["White"], police=True) + [bar])
    roof, _ = roof_top("Sedan")
    gun = obj("LaserGun", [0.75, roof + 0.08, -0.5], children=[
        box("Body", [0, 0.1, 0], [0.22, 0.2, 0.5], (0.15, 0.15, 0.17)),
        box("Lens", [0.12, 0.1, 0], [0.04, 0.12, 0.12], (1.0, 0.25, 0.2)),
        obj("LaserStart", [0.15, 0.1, 0], oid=pid["laserStart"])])
    components = [
        comp("BoxCollider", {"m_size": r3([s["w"], roof, s["l"]]), "m_center": r3([0, roof * 0.5, 0]),
                                     "m_isTrigger": True}),
        comp("Rigidbody", {"m_isKinematic": True, "m_mass": 1, "m_drag": 3, "m_angularDrag": 3}),
        comp("NavAgent", {"m_speed": 40, "m_acceleration": 200, "m_angularSpeed": 720,
                                  "m_stoppingDistance": 0.8}, cid=pid["agent"], enabled=False),
        comp("Player", {"m_lineRenderer": ref(pid["beam"]), "m_laserStartPos": ref(pid["laserStart"]),
                        "m_agent": ref(pid["agent"]), "m_laptop": ref(lid["controller"]),
                        "m_sirens": ref(sirens), "m_skidTrails": ref(pid["trails"])})]
    children = [model, gun,
                obj("Beam", components=[comp("LaserBeam", {"m_color": "#FF2B2BFF", "m_width": 0.14}, cid=pid["beam"]),
                                        comp("engine::LineRenderer", enabled=False)]),
                lap,
                obj("SkidTrails", oid=pid["trails"], active=False, children=skid_trails(s))]
    return obj("Player", PLAYER_START, components=components, children=children, layer=9, active=False)


def screen_canvases(k):
    """The root canvas the screen manager puts the screens under, and the full-screen transitions
    (level wipe, black fade) above everything but the core pop-ups."""
    def overlay(name, controller, states, animator_id, component, component_id, image):
        return obj(name, components=[stretch()] + image + [
            comp("engine::Animator", {"m_controller": controller, "m_updateMode": "UnscaledTime"}),
            comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": n} for n in states]}, cid=animator_id),
            comp(component, {"m_animator": ref(animator_id)}, cid=component_id)])
    level = overlay("LevelTransition", "Animations/Transitions/LevelTransition", ["Idle", "Intro", "Outro"],
                    k["levelAnimator"], "LevelTransition", k["levelTransition"],
                    [comp("engine::CanvasGroup", {"m_alpha": 0, "m_blocksRaycasts": False, "m_interactable": False})])
    level["children"] = [obj("Wipe", components=[stretch(), comp("engine::Image", {
        "m_color": "#14307AFF", "m_raycastTarget": False, "m_type": "Filled", "m_fillMethod": "Horizontal",
        "m_fillAmount": 0})])]
    fade = overlay("BlackFade", "Animations/Transitions/BlackFade", ["Idle", "FadeIn", "FadeOut"], k["fadeAnimator"],
                   "BlackFadeTransition", k["blackFade"],
                   [comp("engine::Image", {"m_color": "#00000000", "m_raycastTarget": False})])
    return [
        obj("Canvas", oid=k["canvas"], components=[
            comp("engine::RectTransform"), comp("engine::Canvas", {"m_sortingOrder": 0}, cid=k["canvasC"]),
            comp("engine::CanvasScaler", {"m_referenceResolution": [1080, 1920]})]),
        obj("TransitionsCanvas", oid=k["transitions"], components=[
            comp("engine::RectTransform"), comp("engine::Canvas", {"m_sortingOrder": 300}),
            comp("engine::CanvasScaler", {"m_referenceResolution": [1080, 1920]})], children=[level, fade])]


def boot_objects():
    ids = Ids()
    ids.n = BOOT_FIRST_ID - 1
    k = {n: ids() for n in ("handler", "camera", "sun", "rig", "spawnPoints", "carSpawnPoints", "pullOverPoints",
                           "cars", "emojis", "levels", "levelsC", "states", "statesC", "scenes", "scenesC", "player",
                           "manager", "canvas", "canvasC", "transitions", "levelTransition",
                           "levelAnimator", "blackFade", "fadeAnimator")}
    cams = []
    cam_ids = {}
    for name, (pos, target, fov) in CAMERAS.items():
        cam_ids[name] = ids()
        comps = [comp("engine::VirtualCamera", {"m_priority": 1 if name == "RotatedCamera" else 0,
                                                "m_fieldOfView": fov}, cid=cam_ids[name])]
        if name == "CrashedCamera":
            comps.append(comp("engine::CameraNoise", {"m_amplitudeGain": 0, "m_frequencyGain": 2,
                                                      "m_positionAmplitude": [0.35, 0.35, 0],
                                                      "m_rotationAmplitude": [1.8, 1.8, 0.6], "m_seed": 7}))
        cams.append(obj(name, pos, look(pos, target), components=comps))
    rotated_pos, rotated_target, rotated_fov = CAMERAS["RotatedCamera"]
    objects = [
        obj("SceneHandler", oid=k["handler"], active=False, components=[comp("ZBGameplay::SceneHandler", {
            "m_loader": "SIMPLE_SCENE", "m_loopedLevelbuffer": 1, "m_simple": "Scenes/RoadScenes"})]),
        obj("Main Camera", rotated_pos, look(rotated_pos, rotated_target), oid=k["camera"], active=False, components=[
            comp("engine::Camera", {"m_fieldOfView": rotated_fov, "m_nearClip": 0.3, "m_farClip": 900,
                                    "m_clearColor": [0.56, 0.79, 0.96, 1]}),
            comp("engine::CameraBrain", {
                "m_defaultBlend": {"m_style": "EaseInOut", "m_time": 0.9},
                "m_customBlends": [
                    {"m_from": "**ANY CAMERA**", "m_to": "CrashedCamera", "m_blend": {"m_style": "Cut", "m_time": 0}},
                    {"m_from": "**ANY CAMERA**", "m_to": "InvestigationCamera",
                     "m_blend": {"m_style": "EaseInOut", "m_time": 0.6}},
                    {"m_from": "InvestigationCamera", "m_to": "**ANY CAMERA**",
                     "m_blend": {"m_style": "Cut", "m_time": 0}}]})]),
        obj("Sun", rotation=[42, 62, 0], oid=k["sun"], active=False, components=[
            comp("engine::DirectionalLight", {"m_color": [1.0, 0.96, 0.88], "m_ambient": [0.5, 0.52, 0.58]})]),
        obj("CameraRig", oid=k["rig"], active=False, components=[comp("CameraManager", {
            "m_rotatedCamera": ref(cam_ids["RotatedCamera"]), "m_straightCamera": ref(cam_ids["StraightCamera"]),
            "m_rightRotatedCamera": ref(cam_ids["RightRotatedCamera"]),
            "m_investigationCamera": ref(cam_ids["InvestigationCamera"]),
            "m_crashedCamera": ref(cam_ids["CrashedCamera"]),
            "m_escapedTargetCamera": ref(cam_ids["EscapedTargetCamera"]),
            "m_skidCamera": ref(cam_ids["SkidCamera"])})], children=cams),
        obj("SpawnPoints", oid=k["spawnPoints"], active=False, components=[comp("SpawnPoints")]),
        obj("CarSpawnPoints", oid=k["carSpawnPoints"], active=False, components=[comp("CarSpawnPoints")]),
        obj("PullOverPoints", oid=k["pullOverPoints"], active=False, components=[comp("PullOverPoints")]),
        obj("CarsManager", oid=k["cars"], active=False, components=[comp("CarsManager")]),
        obj("EmojisController", oid=k["emojis"], active=False, components=[comp("EmojisController")]),
        obj("LevelManager", oid=k["levels"], active=False, components=[comp("LevelManager", cid=k["levelsC"])]),
        obj("GameStateController", oid=k["states"], active=False,
            components=[comp("GameStateController", {"m_fadeTransition": ref(k["blackFade"])}, cid=k["statesC"])]),
        obj("SceneController", oid=k["scenes"], active=False,
            components=[comp("SceneController", {"m_transition": ref(k["levelTransition"]), "m_useTransition": True},
                             cid=k["scenesC"])]),
    ]
    p = player(ids)
    p["id"] = k["player"]
    objects.append(p)
    # Allocated last so that adding it left every earlier id where it was.
    k["marker"] = ids()
    k["autoButton"] = ids()
    objects += screen_canvases(k)
    # Day one's "scan me" marker: a world-space label that rides over the first car.
    objects.append({"template": "Prefabs/UI/TargetCarMarker", "id": k["marker"], "name": "TargetCarMarker"})
    objects.append(obj("GameManager", oid=k["manager"], active=False, components=[comp("GameManager", {
        "m_sceneController": ref(k["scenesC"]), "m_stateController": ref(k["statesC"]),
        "m_spawnPoints": ref(k["spawnPoints"]), "m_carSpawnPoints": ref(k["carSpawnPoints"]),
        "m_pullOverPoints": ref(k["pullOverPoints"]), "m_levelManager": ref(k["levelsC"]),
        "m_carsManager": ref(k["cars"]), "m_emojisController": ref(k["emojis"]), "m_player": ref(k["player"]),
        "m_canvas": ref(k["canvasC"]), "m_targetCarIndicator": ref(k["marker"])})]))
    # Every press of a button clicks (the switches of the settings pop-up play their own sounds).
    objects.append(obj("AudioAutoButton", oid=k["autoButton"], active=False,
                       components=[comp("ZBUserInterface::AudioAutoButton")]))
    order = [k[n] for n in ("handler", "camera", "sun", "rig", "spawnPoints", "carSpawnPoints", "pullOverPoints",
                            "cars", "emojis", "levels", "states", "scenes", "player", "autoButton", "manager")]
    return objects, order


def splice_boot():
    """Puts the game scene's objects into Boot before the bootstrap (replacing earlier copies by name)
    and appends them to the bootstrap's execution list; everything else in Boot is left as it is."""
    path = os.path.join(ROOT, "scenes", "Boot.json")
    with open(path) as f:
        scene = json.load(f)
    mine, order = boot_objects()
    names = {o["name"] for o in mine}
    mine_ids = set()

    def collect(o):
        if "id" in o:
            mine_ids.add(o["id"])
        for c in o.get("components", []):
            if "id" in c:
                mine_ids.add(c["id"])
        for ch in o.get("children", []):
            collect(ch)
    for o in mine:
        collect(o)
    kept = [o for o in scene["objects"] if o["name"] not in names]
    at = next(i for i, o in enumerate(kept) if o["name"] == "Bootstrap")
    scene["objects"] = kept[:at] + mine + kept[at:]
    boot = next(c for c in kept[at]["components"] if c["type"] == "ZBCore::Bootstrap")
    entries = [e for e in boot["fields"]["m_sceneExecutionOrder"] if e["ref"] not in mine_ids]
    boot["fields"]["m_sceneExecutionOrder"] = entries + [ref(i) for i in order]
    write("scenes/Boot.json", scene)


if __name__ == "__main__":
    write_effects()
    write_animations()
    write_cars()
    road_scene()
    splice_boot()

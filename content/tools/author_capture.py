#!/usr/bin/env python3
"""Writes the staged capture scene "CaptureShowcase" and its animations: a police chase along the game's
road, for promotional footage. The scene stands still until the screen is held, plays while it is held and
eases to a standstill on release (CPIAnimationPlayer); a hand-drawn hint asks to hold; at the end the robber
is caught on a spike strip and a level-complete overlay offers to play it again.

    python3 content/tools/author_capture.py

The road, its scenery and the car bodies come from the same builders as the game's stage
(author_stage.py), the interface from the screens' kit (gen_screens/ui_kit.py). The files it writes are
checked in: content/scenes/CaptureShowcase.json and content/resources/Animations/Capture/...

World frame as in the game: the road runs along z, traffic drives towards -z, lanes at x = 0, 4, 8.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen_screens"))

import author_stage as st  # noqa: E402
import ui_kit as ui  # noqa: E402

ANIM = "Animations/Capture/"
END = 11.0  # seconds of the staged sequence (scaled time)
SPIKES_Z = 108.0


class SharedIds:
    """One numbering for the 3-D builders (ids()) and the interface kit (ids.new())."""

    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n

    def new(self):
        return self()


def write_anim(name, data):
    st.write("resources/" + ANIM + name + ".json", data)


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def unwrap(angles):
    out = [angles[0]]
    for a in angles[1:]:
        while a - out[-1] > 180:
            a -= 360
        while a - out[-1] < -180:
            a += 360
        out.append(a)
    return out


def drive(points, end_yaw=None):
    """Position keys through (t, x, z) and yaw keys that face the way the car moves."""
    pos = [(t, [x, 0.0, z]) for t, x, z in points]
    yaws = []
    for i, (t, x, z) in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        dx, dz = b[1] - a[1], b[2] - a[2]
        yaws.append(yaw_of(dx, dz) if abs(dx) + abs(dz) > 1e-6 else (yaws[-1] if yaws else 180.0))
    if end_yaw is not None:
        yaws[-1] = end_yaw
    yaws = unwrap(yaws)
    rot = [(t, [0.0, y, 0.0]) for (t, _, _), y in zip(points, yaws)]
    return [st.track("localPosition", pos, interpolation="linear"),
            st.track("localRotation", rot, interpolation="linear")]


def delayed(points, delay, dx=0.0, clamp=(0.0, 8.0)):
    """The same path `delay` seconds later, shifted sideways (kept on the road's lanes)."""
    out = []
    for t, x, z in points:
        out.append((t + delay, min(max(x + dx, clamp[0]), clamp[1]), z))
    return [(0.0, out[0][1], out[0][2] + 36.0 * delay)] + out


ROBBER = [(0.0, 4.0, 440.0), (2.0, 8.0, 368.0), (4.0, 8.0, 296.0), (5.5, 4.0, 242.0), (7.5, 0.0, 170.0),
          (9.0, 0.5, 116.0)]
# Over the strip at z 108 the tyres go: a skid onto the shoulder.
ROBBER_SKID = [(9.6, -1.5, 100.0), (10.3, -4.5, 92.0), (END, -5.5, 89.0)]


def at(points, t):
    """(x, z) of a keyed path at time t (linear between keys, held past the ends)."""
    if t <= points[0][0]:
        return points[0][1], points[0][2]
    for (t0, x0, z0), (t1, x1, z1) in zip(points, points[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0)
            return x0 + (x1 - x0) * u, z0 + (z1 - z0) * u
    return points[-1][1], points[-1][2]


def smooth(a, b, t):
    u = min(max((t - a) / (b - a), 0.0), 1.0)
    return u * u * (3 - 2 * u)


# Where the camera sits relative to what it watches (x, height, z; +z is behind the cars).
CAMERA_PHASES = [(0.0, (8.0, 9.0, 34.0)), (3.0, (9.0, 9.5, 28.0)), (5.5, (-9.0, 10.0, 24.0)),
                 (7.4, (-7.0, 4.5, 9.0)), (9.0, (-6.0, 5.5, -26.0)), (END, (-6.5, 7.5, -21.0))]


def camera_offset(t):
    for (t0, a), (t1, b) in zip(CAMERA_PHASES, CAMERA_PHASES[1:]):
        if t <= t1:
            u = smooth(t0, t1, t)
            return [a[i] + (b[i] - a[i]) * u for i in range(3)]
    return list(CAMERA_PHASES[-1][1])


def clips():
    robber = ROBBER + ROBBER_SKID
    tracks = drive(robber)
    # The skid swings the tail round.
    tracks[1]["keys"][-3:] = [{"t": 9.6, "v": [0, 205, 0]}, {"t": 10.3, "v": [0, 245, 0]},
                              {"t": END, "v": [0, 252, 0]}]
    write_anim("RobberRun", st.clip(END, tracks))

    p1 = delayed(ROBBER[:-1], 0.55)
    p1 = [p for p in p1 if p[0] < 9.0] + [(9.6, 2.0, 126.0), (10.4, 0.5, 104.0), (END, -0.5, 99.0)]
    t1 = drive(p1, end_yaw=205.0)
    write_anim("PoliceOneRun", st.clip(END, t1))

    p2 = delayed(ROBBER[:-1], 1.05, dx=-3.0)
    p2 = [p for p in p2 if p[0] < 9.2] + [(9.9, 5.0, 124.0), (10.6, 2.0, 98.0), (END, 1.0, 95.0)]
    t2 = drive(p2, end_yaw=150.0)
    write_anim("PoliceTwoRun", st.clip(END, t2))

    # Traffic being overtaken: steady, slower; the last one brakes short of the scene.
    write_anim("TrafficOneRun", st.clip(END, drive([(0.0, 0.0, 330.0), (END, 0.0, 198.0)])))
    write_anim("TrafficTwoRun", st.clip(END, drive([(0.0, 8.0, 270.0), (END, 8.0, 140.0)])))
    write_anim("TrafficThreeRun", st.clip(END, drive([(0.0, 4.0, 262.0), (8.0, 4.0, 150.0), (9.5, 4.0, 134.0),
                                                      (END, 4.0, 131.0)])))

    # The camera rides along with the chase: behind on the right and high, over to the left, low beside
    # the cars, then it overtakes them to watch the robber come at the strip and the police close in.
    p1_path = [(t, x, z) for t, x, z in p1]
    cam_keys, rot_keys = [], []
    t = 0.0
    while t <= END + 1e-6:
        r = at(robber, t)
        c = at(p1_path, t)
        phase = camera_offset(t)
        follow = smooth(8.2, 9.2, t)  # at the end the camera watches the robber alone
        target = [(0.62 + 0.38 * follow) * r[0] + (0.38 - 0.38 * follow) * c[0], 0.9,
                  (0.62 + 0.38 * follow) * r[1] + (0.38 - 0.38 * follow) * c[1]]
        position = [target[0] + phase[0], phase[1], target[2] + phase[2]]
        cam_keys.append((round(t, 3), position))
        rot_keys.append((round(t, 3), st.look(position, target)))
        t += 0.25
    yaws = unwrap([k[1][1] for k in rot_keys])
    cam = [st.track("localPosition", cam_keys, interpolation="linear"),
           st.track("localRotation", [(t, [a[0], y, 0.0]) for (t, a), y in zip(rot_keys, yaws)],
                    interpolation="linear")]
    write_anim("CameraMove", st.clip(END, cam))

    # Sirens flash from the start (their animator's speed is what the capture player eases).
    write_anim("SirensOn", st.controller([st.state("Lights", "Animations/Props/Lights")]))
    # A gentle bounce of the body on its springs.
    write_anim("BodyBob", st.clip(0.36, [st.track("localPosition", [(0, [0, 0, 0]), (0.18, [0, 0.035, 0]),
                                                                     (0.36, [0, 0, 0])], "Model", "easeInOut")],
                                  loop=True))
    write_anim("Bob", st.controller([st.state("Bob", ANIM + "BodyBob")]))

    # The hint: in (fade and pop) while the finger is up, out while it is down.
    alpha = "engine::CanvasGroup.m_alpha"
    write_anim("HintIn", st.clip(0.3, [st.track(alpha, [(0, [0]), (0.2, [1])]),
                                       st.track("localScale", [(0, [0.85, 0.85, 1]), (0.2, [1.05, 1.05, 1]),
                                                               (0.3, [1, 1, 1])])]))
    write_anim("HintOut", st.clip(0.2, [st.track(alpha, [(0, [1]), (0.2, [0])])]))
    write_anim("Hint", st.controller([st.state("CPI_FTUE_Out", ANIM + "HintOut"),
                                      st.state("CPI_FTUE_In", ANIM + "HintIn")]))
    # The overlay comes in over the caught robber.
    write_anim("OverlayIn", st.clip(0.45, [st.track(alpha, [(0, [0]), (0.25, [1])]),
                                           st.track("localScale", [(0, [0.6, 0.6, 1]), (0.3, [1.06, 1.06, 1]),
                                                                   (0.45, [1, 1, 1])], "Card")]))
    write_anim("Overlay", st.controller([st.state("In", ANIM + "OverlayIn")]))


# --------------------------------------------------------------------------------------------------
# the stage

def road(ids):
    """The game's road on a longer stretch, with its scenery."""
    length, z0 = 720.0, -40.0
    zc = z0 + length * 0.5
    parts = [st.mesh("Ground", "Plane", [0, -0.03, zc], [900, 1, 1100], st.GRASS),
             st.box("Asphalt", [st.ROAD_CENTRE_X, -0.045, zc], [st.ROAD_WIDTH, 0.1, length], st.ASPHALT),
             st.box("Shoulder", [-5.7, -0.05, zc], [7.0, 0.1, length], st.GRAVEL),
             st.box("Kerb", [-9.25, 0.0, zc], [0.3, 0.12, length], (0.8, 0.8, 0.78)),
             st.box("VergeRight", [st.ROAD_CENTRE_X + st.ROAD_WIDTH * 0.5 + 0.6, -0.04, zc], [1.2, 0.1, length],
                    (0.36, 0.58, 0.27))]
    lines = [st.box("Edge", [x, 0.012, zc], [0.16, 0.01, length], st.PAINT)
             for x in (st.LANES[0] - 1.95, st.LANES[-1] + 1.95)]
    for i in range(len(st.LANES) - 1):
        x = (st.LANES[i] + st.LANES[i + 1]) * 0.5
        z, n = z0 + 2, 0
        while z < z0 + length - 2:
            lines.append(st.box("Dash%d_%d" % (i, n), [x, 0.012, z], [0.15, 0.01, 3.0], st.PAINT))
            z += 8.0
            n += 1
    parts.append(st.obj("LaneMarkings", children=lines))
    rnd = st.lcg(11)
    trees = []
    z, n = -30.0, 0
    while z < 660:
        trees.append(st.tree("TreeL%d" % n, -13.0 - rnd() * 16.0, z, 1.2 + rnd() * 1.0, st.LEAVES[n % 3]))
        trees.append(st.tree("TreeR%d" % n, 15.0 + rnd() * 7.0, z + rnd() * 6, 1.1 + rnd() * 1.1,
                             st.LEAVES[(n + 1) % 3]))
        z += 10.0 + rnd() * 6.0
        n += 1
    parts.append(st.obj("Trees", children=trees))
    walls = [(0.95, 0.90, 0.80), (0.86, 0.62, 0.50), (0.80, 0.86, 0.92), (0.95, 0.82, 0.55)]
    roofs = [(0.62, 0.22, 0.16), (0.30, 0.32, 0.38), (0.52, 0.30, 0.20)]
    houses = []
    for i, z in enumerate(range(20, 640, 38)):
        side = -1 if i % 3 == 1 else 1
        x = 27.0 + (i % 2) * 5.0 if side > 0 else -24.0 - (i % 2) * 4.0
        houses.append(st.house("House%d" % i, x, float(z), 6.0, 8.0, 3.6 + (i % 3) * 0.6, walls[i % 4],
                               roofs[i % 3], 0 if side > 0 else 180))
    parts.append(st.obj("Houses", children=houses))
    lamps = []
    for i, z in enumerate(range(-20, 660, 30)):
        lamps.append(st.obj("Lamp%d" % i, [-9.3, 0, float(z)], children=[
            st.mesh("Pole", "Cylinder", [0, 3.0, 0], [0.16, 6.0, 0.16], (0.55, 0.57, 0.6)),
            st.box("Arm", [0.9, 5.95, 0], [1.8, 0.1, 0.12], (0.55, 0.57, 0.6)),
            st.box("Head", [1.7, 5.85, 0], [0.6, 0.15, 0.3], (1.0, 0.95, 0.75))]))
    parts.append(st.obj("Lamps", children=lamps))
    posts = [st.box("Post%d" % i, [-12.2, 0.5, float(z)], [0.15, 1.0, 0.15], (0.95, 0.95, 0.95))
             for i, z in enumerate(range(-30, 660, 6))]
    posts.append(st.box("RailTop", [-12.2, 0.85, 315.0], [0.08, 0.12, 690], (0.95, 0.95, 0.95)))
    parts.append(st.obj("Fence", children=posts))
    hills = [st.mesh("Hill%d" % i, "Sphere", [x, -s * 0.28, z], [s * 1.6, s * 0.8, s], c)
             for i, (x, z, s, c) in enumerate(((-70, 80, 70, (0.36, 0.58, 0.34)), (90, 150, 90, (0.40, 0.62, 0.36)),
                                               (-90, 300, 75, (0.34, 0.55, 0.33)), (110, 420, 60, (0.38, 0.60, 0.35)),
                                               (-120, 520, 80, (0.38, 0.60, 0.35)), (20, 760, 110, (0.40, 0.62, 0.36)),
                                               (-40, -120, 90, (0.36, 0.58, 0.34))))]
    parts.append(st.obj("Hills", children=hills))
    clouds = [st.obj("Cloud%d" % i, [x, y, z], children=[
        st.mesh("A", "Sphere", [0, 0, 0], [22, 8, 12], (1, 1, 1)),
        st.mesh("B", "Sphere", [9, 2, 1], [16, 9, 10], (0.97, 0.98, 1.0)),
        st.mesh("C", "Sphere", [-9, -1, 0], [14, 6, 9], (0.97, 0.98, 1.0))])
        for i, (x, y, z) in enumerate(((-40, 55, 560), (30, 70, 620), (90, 60, 500), (-110, 75, 420), (5, 48, 700),
                                       (-60, 62, -80), (70, 58, -60), (120, 66, 250)))]
    parts.append(st.obj("Clouds", children=clouds))
    return st.obj("Road", children=parts)


def car(ids, name, shape, colour, position, police=False):
    """A car body from the game's builders, with its bounce (and the police's sirens)."""
    children = st.body_parts(shape, colour, police)
    model = st.obj("Model", children=children)
    kids = [model]
    if police:
        y, z = st.roof_top(shape)
        bar = [st.box("Base", [0, 0.0, 0], [1.2, 0.08, 0.32], (0.15, 0.15, 0.17)),
               st.box("RedDim", [-0.3, 0.1, 0], [0.55, 0.14, 0.28], (0.45, 0.06, 0.06)),
               st.box("BlueDim", [0.3, 0.1, 0], [0.55, 0.14, 0.28], (0.06, 0.12, 0.45)),
               st.box("RedGlow", [-0.3, 0.11, 0], [0.6, 0.18, 0.32], (1.0, 0.12, 0.1), active=False),
               st.box("BlueGlow", [0.3, 0.11, 0], [0.6, 0.18, 0.32], (0.15, 0.4, 1.0), active=False)]
        model["children"].append(st.obj("LightBar", [0, y + 0.05, z], children=bar, components=[
            st.comp("engine::Animator", {"m_controller": ANIM + "SirensOn"})]))
    oid = ids()
    return st.obj(name, position, [0, 180, 0], oid=oid, children=kids, components=[
        st.comp("engine::Animator", {"m_controller": ANIM + "Bob"})]), oid


def spike_strip(ids):
    oid = ids()
    strip = [st.box("Band", [0, 0, 0], [st.ROAD_WIDTH + 1.0, 0.05, 0.55], (0.12, 0.12, 0.13))]
    n, x = 0, -st.ROAD_WIDTH * 0.5
    while x <= st.ROAD_WIDTH * 0.5 + 0.01:
        strip.append(st.box("Spike%d" % n, [x, 0.1, 0], [0.12, 0.2, 0.12], (0.82, 0.84, 0.88), rotation=[45, 0, 45]))
        x += 0.5
        n += 1
    for side, x in (("L", -st.ROAD_WIDTH * 0.5 - 0.6), ("R", st.ROAD_WIDTH * 0.5 + 0.6)):
        strip.append(st.box("Cap" + side, [x, 0.08, 0], [0.5, 0.16, 0.7], (0.98, 0.78, 0.1)))
    return st.obj("Spikes", [0, 0, SPIKES_Z], oid=oid, children=[
        st.obj("Strip", [-24, -3, 0], children=strip),
        st.obj("SpikeCase", [-9.6, 0, 0], children=[
            st.box("Crate", [0, 0.35, 0], [1.0, 0.7, 1.2], (0.98, 0.78, 0.1)),
            st.box("Lid", [0, 0.72, 0], [1.05, 0.06, 1.25], (0.15, 0.15, 0.15))])]), oid


# --------------------------------------------------------------------------------------------------
# the interface

def interface(ids):
    canvas_id, overlay_id, screen_id, hint_ui = ids(), ids(), ids(), ids()
    touch = ui.obj("TouchArea", [ui.fill_parent(), ui.image("#00000000", raycast=True),
                                 ui.comp("ZBGameplay::TouchArea", {"m_workInScreenTransition": False})])
    badge = ui.obj("Badge", [ui.rect((0, 1), (0, 1), (0, 1), (40, -60), (500, 120)), ui.image("#14307AD9", radius=60)], [
        ui.obj("Icon", [ui.rect((0, 0.5), (0, 0.5), (0, 0.5), (18, 0), (92, 92)), ui.image(ui.PAPER, "Sprites/Icons/Badge")]),
        ui.obj("Title", [ui.rect((0, 0), (1, 1), (0, 0.5), (128, 0), (-140, 0)),
                         ui.text("<b>PATROL DAY</b>", 54, ui.PAPER, "MiddleLeft")])])
    hint = ui.obj("Hint", [ui.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 230), (700, 420)),
                           ui.comp("engine::CanvasGroup", {"m_alpha": 0, "m_interactable": False,
                                                           "m_blocksRaycasts": False}),
                           ui.comp("engine::Animator", {"m_controller": ANIM + "Hint", "m_updateMode": "UnscaledTime"}),
                           ui.comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": "CPI_FTUE_In"},
                                                                               {"animationName": "CPI_FTUE_Out"}]},
                                   hint_ui),
                           ui.comp("CPIFTUE", {"m_uiAnimator": ui.ref(hint_ui)})], [
        ui.obj("Ring", [ui.rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -130), (210, 210)),
                        ui.image("#FFFFFF59", radius=105, m_outlineWidth=10, m_outlineColor="#FFFFFFCC")]),
        ui.obj("Hand", [ui.rect((0.5, 1), (0.5, 1), (0.44, 0.94), (20, -110), (220, 220)),
                        ui.image(ui.PAPER, "Sprites/Icons/Hand"),
                        ui.comp("engine::Animator", {"m_controller": "Animations/Screens/HintTap",
                                                     "m_updateMode": "UnscaledTime"})]),
        ui.pill("Caption", "HOLD TO CHASE", "#1C1C28CC", rect_comp=ui.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 10),
                                                                           (600, 110)), size=56),
    ])
    stars = ui.obj("Stars", [ui.rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -120), (520, 170))], [
        ui.obj("StarLeft", [ui.rect((0.18, 0.4), (0.18, 0.4), (0.5, 0.5), (0, 0), (130, 130)),
                            ui.image(ui.GOLD, "Sprites/Icons/Star")]),
        ui.obj("StarMiddle", [ui.rect((0.5, 0.55), (0.5, 0.55), (0.5, 0.5), (0, 0), (170, 170)),
                              ui.image(ui.GOLD, "Sprites/Icons/Star")]),
        ui.obj("StarRight", [ui.rect((0.82, 0.4), (0.82, 0.4), (0.5, 0.5), (0, 0), (130, 130)),
                             ui.image(ui.GOLD, "Sprites/Icons/Star")])])
    card = ui.obj("Card", [ui.rect(pos=(0, 60), size=(900, 900)), ui.image(ui.CARD, radius=64)], [
        ui.obj("Ribbon", [ui.rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (800, 150)),
                          ui.image(ui.POLICE_BLUE_LIP, radius=75)], [
            ui.obj("Face", [ui.rect((0, 0), (1, 1), (0.5, 0.5), (0, 7), (0, -14)), ui.image(ui.POLICE_BLUE, radius=75)], [
                ui.obj("Text", [ui.fill_parent(), ui.text("<b>SUSPECT CAUGHT!</b>", 66, ui.PAPER)])])]),
        stars,
        ui.obj("Heading", [ui.rect((0, 1), (1, 1), (0.5, 1), (0, -320), (-80, 60)),
                           ui.text("<b>HIGH-SPEED CHASE</b>", 44, ui.MUTED)]),
        ui.obj("Body", [ui.rect((0, 1), (1, 1), (0.5, 1), (0, -390), (-120, 120)),
                        ui.text("Spiked and stopped on the shoulder.\nTwo cruisers, no damage.", 42, ui.INK)]),
        ui.obj("Reward", [ui.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 250), (520, 130)), ui.image(ui.MEDIUM_TINT, radius=65)], [
            ui.obj("Coin", [ui.rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (96, 96)), ui.image(ui.PAPER, "Sprites/Icons/Coin")]),
            ui.obj("Text", [ui.rect((0, 0), (1, 1), (0, 0.5), (140, 0), (-160, 0)),
                            ui.text("<b>+$250</b>", 80, ui.POLICE_NAVY, "MiddleLeft")])]),
        ui.button(ids, "ContinueButton", "PLAY AGAIN", "Arrow", ui.GOOD_GREEN, ui.GOOD_GREEN_LIP, screen_id,
                  "PressedContinue", ui.rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (700, 160)), radius=80,
                  label_size=60, icon_size=90),
    ])
    overlay = ui.obj("LevelComplete", [ui.fill_parent(), ui.image("#0E2259A6", raycast=True),
                                       ui.comp("engine::CanvasGroup", {"m_alpha": 0}),
                                       ui.comp("engine::Animator", {"m_controller": ANIM + "Overlay",
                                                                    "m_updateMode": "UnscaledTime"}),
                                       ui.comp("CPILevelCompleteScreen", cid=screen_id)], [card], oid=overlay_id)
    return ui.obj("Canvas", [ui.comp("engine::RectTransform"), ui.comp("engine::Canvas"),
                             ui.comp("engine::CanvasScaler"),
                             ui.comp("CPICanvas", {"m_levelCompleteScreen": ui.ref(overlay_id)})],
                  [touch, badge, hint, overlay], oid=canvas_id)


# --------------------------------------------------------------------------------------------------
# the scene

def scene():
    ids = SharedIds()
    cam_id = ids()
    start_target = [0.62 * ROBBER[0][1] + 0.38 * 4.0, 0.9, 0.62 * ROBBER[0][2] + 0.38 * (ROBBER[0][2] + 19.8)]
    offset = CAMERA_PHASES[0][1]
    cam_pos = (start_target[0] + offset[0], offset[1], start_target[2] + offset[2])
    cam_target = tuple(start_target)
    camera = st.obj("Main Camera", list(cam_pos), st.look(list(cam_pos), list(cam_target)), oid=cam_id,
                    components=[st.comp("engine::Camera", {"m_fieldOfView": 50, "m_nearClip": 0.3, "m_farClip": 1200,
                                                           "m_clearColor": [0.56, 0.79, 0.96, 1]})])
    sun = st.obj("Sun", rotation=[48.0, 32.0, 0.0], components=[
        st.comp("engine::DirectionalLight", {"m_color": [1.0, 0.96, 0.88], "m_ambient": [0.5, 0.52, 0.58]})])
    robber, robber_id = car(ids, "Robber", "Sports", st.PALETTE["Red"], [ROBBER[0][1], 0, ROBBER[0][2]])
    p1_start = delayed(ROBBER, 0.55)[0]
    p2_start = delayed(ROBBER, 1.05, dx=-3.0)[0]
    police1, police1_id = car(ids, "PoliceOne", "Sedan", st.PALETTE["White"], [p1_start[1], 0, p1_start[2]], True)
    police2, police2_id = car(ids, "PoliceTwo", "Sedan", st.PALETTE["White"], [p2_start[1], 0, p2_start[2]], True)
    traffic1, t1_id = car(ids, "TrafficOne", "Van", st.PALETTE["Orange"], [0, 0, 330])
    traffic2, t2_id = car(ids, "TrafficTwo", "Hatchback", st.PALETTE["Mint"], [8, 0, 270])
    traffic3, t3_id = car(ids, "TrafficThree", "Estate", st.PALETTE["Teal"], [4, 0, 262])
    spikes, spikes_id = spike_strip(ids)
    cast_id = ids()
    cast = st.obj("Cast", oid=cast_id, children=[robber, police1, police2, traffic1, traffic2, traffic3, spikes])
    director_id, event_id = ids(), ids()
    bindings = [cam_id, robber_id, police1_id, police2_id, t1_id, t2_id, t3_id, spikes_id, director_id]
    entries = [(0, "CameraMove"), (1, "RobberRun"), (2, "PoliceOneRun"), (3, "PoliceTwoRun"),
               (4, "TrafficOneRun"), (5, "TrafficTwoRun"), (6, "TrafficThreeRun")]
    director = st.obj("Director", oid=director_id, components=[
        st.comp("engine::TimelinePlayer", {
            "m_bindings": [st.ref(b) for b in bindings],
            "m_clips": [{"binding": b, "clip": ANIM + c, "start": 0.0} for b, c in entries] +
                       [{"binding": 7, "clip": "Animations/Props/SpikeStrip", "start": 7.4}],
            "m_signals": [{"time": END, "binding": 8, "function": "TriggerCompleteEvent"}],
            "m_playOnAwake": False, "m_wrapMode": "Hold", "m_updateMode": "Normal", "m_duration": END + 0.5}),
        st.comp("CPICompletedEvent", cid=event_id)])
    rig = st.obj("CaptureRig", components=[st.comp("CPIAnimationPlayer", {
        "m_gameObjects": [st.ref(cast_id), st.ref(director_id)], "m_playStopTime": 0.6})])
    objects = [camera, sun, road(ids), cast, director, interface(ids), rig]
    st.write("scenes/CaptureShowcase.json", {"objects": objects})


if __name__ == "__main__":
    clips()
    scene()

#!/usr/bin/env python3
"""Writes the game's screen and HUD templates and their animations as JSON content.

    python3 content/tools/gen_screens/gen_screens.py [CONTENT_RESOURCES_DIR]

The templates are authored here, in code, so that their layout stays consistent (one palette, one
button style, one set of sizes) and their object references stay right; the JSON it writes is checked
in and loaded by the game like any other content. Run it again after changing this file.
"""

import os
import sys

from ui_kit import *  # noqa: F401,F403  (palette and builders)
import progression_screens

RESOURCES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")


def write(path, data):
    write_template(RESOURCES, path, data)


def template(root):
    return {"template": root}


def pop(path, start, peak=1.1, length=0.35, from_scale=0.0):
    s = from_scale
    return track("localScale", [[start, [s, s, 1]], [start + length * 0.7, [peak, peak, 1]],
                                [start + length, [1, 1, 1]]], path)


def tap_hand(name, pos, flip=False):
    """The tutorial pointer, tapping in real time (the game is stopped while a hint is up)."""
    return obj(name, [rect(pos=pos, size=(170, 170), pivot=(0.44, 0.94)),
                      image(PAPER, "Sprites/Icons/Hand"),
                      comp("engine::Animator", {"m_controller": "Animations/Screens/HintTap",
                                                "m_updateMode": "UnscaledTime"})])


def hint_bubble(text_value, pos, width=760):
    return obj("Bubble", [rect(pos=pos, size=(width, 170)), image(PAPER, radius=48, m_outlineWidth=6,
                                                                  m_outlineColor=POLICE_BLUE)],
               [obj("Text", [fill_parent(24), text(text_value, 44, POLICE_NAVY)])])


# ---------------------------------------------------------------------------------------------- start

def start_screen():
    ids = Ids()
    screen = ids.new()
    day = ids.new()
    weekday = ids.new()
    settings = ids.new()
    top_bar = obj("TopBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 190)), image(POLICE_NAVY)], [
        obj("Badge", [rect((0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (120, 120)), image(PAPER, "Sprites/Icons/Badge")]),
        obj("Title", [rect((0, 0), (1, 1), (0, 0.5), (190, 0), (-400, 0)),
                      heading("PATROL DAY", 68, PAPER, "MiddleLeft", POLICE_NAVY)]),
        obj("SettingsButton", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (130, 130)),
                               image("#FFFFFF33", radius=65, raycast=True),
                               comp("ZBUserInterface::SettingsButton", cid=settings),
                               comp("engine::Button", {"m_onClick": [{"target": ref(settings), "method": "OnPress"}]})],
            [obj("Icon", [rect(size=(92, 92)), image(PAPER, "Sprites/Icons/Gear")])]),
    ])
    card = obj("DayCard", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 330), (940, 700)), image(CARD, radius=64)], [
        obj("Heading", [rect((0, 1), (1, 1), (0.5, 1), (0, -50), (-80, 60)), text("<b>TODAY'S SHIFT</b>", 42, MUTED)]),
        obj("DayText", [rect((0, 1), (1, 1), (0.5, 1), (0, -120), (-80, 150)),
                        text("<b>Day: 1</b>", 130, POLICE_NAVY, cid=day)]),
        obj("WeekdayPill", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -290), (260, 90)), image(GOLD, radius=45)], [
            obj("Text", [fill_parent(), text("<b>MON</b>", 50, PAPER, cid=weekday)])]),
        obj("Tagline", [rect((0, 1), (1, 1), (0.5, 1), (0, -400), (-100, 110)),
                        text("Scan the speeds, spot the faults,\nthen make the call.", 44, INK)]),
        obj("Icons", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (560, 90))], [
            obj(n, [rect((x, 0.5), (x, 0.5), (0.5, 0.5), (0, 0), (90, 90)), image(c, radius=45)],
                [obj("Icon", [rect(size=(64, 64)), image(PAPER, "Sprites/Icons/" + n)])])
            for n, x, c in (("Scan", 0.1, POLICE_BLUE), ("PullOver", 0.37, MEDIUM_AMBER), ("Spikes", 0.63, BAD_RED),
                            ("Arrest", 0.9, POLICE_NAVY))]),
    ])
    start = button(ids, "StartButton", "START PATROL", "Arrow", POLICE_BLUE, POLICE_BLUE_LIP, screen, "StartGame",
                   rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 110), (860, 180)), radius=80, label_size=64, icon_size=96)
    root = obj("StartScreen", [fill_parent(),
                               comp("StartScreen", {"m_dayText": ref(day), "m_roundText": ref(weekday)}, screen)],
               [top_bar, card, start])
    write("Prefabs/Screens/StartScreen", template(root))


# ----------------------------------------------------------------------------------------------- game

EMOJI_LINES = [
    ("PULLED_OVER", "LET_GO", "THINKING", "Me? I was doing everything right!"),
    ("PULLED_OVER", "FINE", "SMUG", "Officer, is there a problem?"),
    ("PULLED_OVER", "ARREST", "VERY_HAPPY", "Lovely day for a drive, officer!"),
    ("PULLED_OVER", "NONE", "THINKING", "Hmm, why stop me?"),
    ("SPIKED", "LET_GO", "IN_TROUBLE", "My tyres! I wasn't even running!"),
    ("SPIKED", "FINE", "THINKING", "Was that really necessary?"),
    ("SPIKED", "ARREST", "VERY_HAPPY", "You'll never prove a thing!"),
    ("SPIKED", "NONE", "IN_TROUBLE", "What just happened?!"),
    ("ESCAPED", "NONE", "UNHAPPY", "Ugh, a cop! Floor it!"),
    ("ESCAPED", "LET_GO", "UNHAPPY", "I panicked, okay?!"),
    ("ESCAPED", "FINE", "UNHAPPY", "Not another ticket!"),
    ("ESCAPED", "ARREST", "UNHAPPY", "They'll never catch me!"),
    ("CRASHED_INTO", "NONE", "SWEARING", "Hey! Watch where you're going!"),
    ("CRASHED_INTO", "LET_GO", "SWEARING", "My beautiful car!"),
    ("CRASHED_INTO", "FINE", "SWEARING", "Who taught you to drive?!"),
    ("CRASHED_INTO", "ARREST", "SWEARING", "You'll pay for that dent!"),
]
FACES = ["THINKING", "SMUG", "VERY_HAPPY", "IN_TROUBLE", "SWEARING", "UNHAPPY"]

TOOL_X = (-340, 0, 340)


def game_screen():
    ids = Ids()
    screen = ids.new()
    screen_anim, screen_ui_anim = animator("Animations/Screens/GameScreen", ["Idle", "In"], ids)
    root_group = comp("engine::CanvasGroup", {"m_alpha": 1.0})

    # Top bar: day, weekday, progress, radio.
    day, date, radio = ids.new(), ids.new(), ids.new()
    fill_bg, fill_fg = ids.new(), ids.new()
    bar_anim, bar_ui_anim = animator("Animations/Screens/ProgressBar", ["idle", "play"], ids, unscaled=False)
    progress = obj("ProgressBar", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (60, -4), (470, 64))] + bar_anim + [
        comp("ProgressBarUI", {"m_progressBarFillBG": ref(fill_bg), "m_progressBarFillFG": ref(fill_fg),
                               "m_animator": ref(bar_ui_anim)})], [
        obj("Frame", [fill_parent(), image(NAVY_DEEP, radius=32, m_outlineWidth=6, m_outlineColor="#FFFFFF55")]),
        obj("FillBG", [fill_parent(8), image("#FFE9A8FF", radius=24, cid=fill_bg, m_type="Filled",
                                              m_fillMethod="Horizontal", m_fillOrigin=0, m_fillAmount=0)]),
        obj("FillFG", [fill_parent(8), image(GOLD, radius=24, cid=fill_fg, m_type="Filled",
                                              m_fillMethod="Horizontal", m_fillOrigin=0, m_fillAmount=0)]),
        obj("Star", [rect((1, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (110, 110)), image(GOLD, "Sprites/Icons/Star")]),
    ])
    radio_btn = ids.new()
    radio_button = obj("RadioDisc", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-36, 0), (130, 130)),
                                     image("#FFFFFF26", radius=65, raycast=True),
                                     comp("engine::Button", {"m_onClick": [{"target": ref(screen),
                                                                            "method": "OnRadioClicked"}]})], [
        obj("Radio", [rect(size=(96, 96)), image(PAPER, "Sprites/Icons/Radio", cid=radio)])], oid=radio_btn)
    top_bar = obj("TopBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)), image(POLICE_NAVY)], [
        obj("DayText", [rect((0, 0.5), (0, 0.5), (0, 0.5), (36, 26), (260, 70)),
                        text("<b>Day: 1</b>", 54, PAPER, "MiddleLeft", cid=day)]),
        obj("DatePill", [rect((0, 0.5), (0, 0.5), (0, 0.5), (36, -44), (150, 60)), image(GOLD, radius=30)], [
            obj("Text", [fill_parent(), text("<b>MON</b>", 38, PAPER, cid=date)])]),
        progress,
        radio_button,
    ])

    # Under the bar: the round's speed limit as the roadside sign shows it, and the wallet.
    limit_number, limit_unit = ids.new(), ids.new()
    limit_sign = obj("SpeedLimit", [rect((0, 1), (0, 1), (0, 1), (28, -214), (156, 156)),
                                    image(PAPER, "Sprites/UI/SpeedLimitSign"),
                                    comp("SpeedDisplay", {"m_speedLimitDisplay": ref(limit_number),
                                                          "m_unitDisplay": ref(limit_unit), "m_followRounds": True})], [
        obj("Number", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 12), (110, 70)),
                       text("30", 62, INK, cid=limit_number, m_fontStyle="Bold")]),
        obj("Unit", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -34), (110, 34)),
                     text("mph", 28, INK, cid=limit_unit, m_fontStyle="Bold")]),
    ])
    wallet_text = ids.new()
    wallet = obj("Wallet", [rect((1, 1), (1, 1), (1, 1), (-28, -232), (300, 104)),
                            image("#0E2259E6", radius=52, m_outlineWidth=5, m_outlineColor="#FFFFFF66"),
                            comp("WalletCounter", {"m_text": ref(wallet_text)})], [
        obj("Coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (14, 0), (80, 80)), image(PAPER, "Sprites/Icons/Coin")]),
        obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (104, 0), (-122, 0)),
                     text("$0", 52, PAPER, "MiddleLeft", cid=wallet_text, m_fontStyle="Bold")]),
    ])

    # The radio operator.
    operator, operator_text, operator_sprite = ids.new(), ids.new(), ids.new()
    operator_panel = obj("Operator", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -392), (1000, 250)),
                                      image(CARD, radius=56, m_outlineWidth=6, m_outlineColor=POLICE_BLUE)], [
        obj("PictureDisc", [rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (200, 200)), image(SKY, radius=100)], [
            obj("Picture", [rect(size=(190, 190)), image(PAPER, "Sprites/Portraits/Operator", cid=operator_sprite)])]),
        obj("Heading", [rect((0, 1), (1, 1), (0, 1), (260, -26), (-290, 56)),
                        text("<b>RADIO</b>", 38, POLICE_BLUE, "MiddleLeft")]),
        obj("Message", [rect((0, 0), (1, 1), (0, 0.5), (260, -24), (-290, -80)),
                        text("", 42, INK, "MiddleLeft", cid=operator_text)]),
    ], active=False, oid=operator)

    escaped = ids.new()
    escaped_text = obj("EscapedCarText", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -392), (760, 120)),
                                          image(BAD_RED, radius=60, m_outlineWidth=6, m_outlineColor="#FFFFFF")], [
        obj("Icon", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (80, 0), (80, 80)), image(PAPER, "Sprites/Icons/Car")]),
        obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-140, 0)), heading("A CAR GOT AWAY!", 50, PAPER, outline=BAD_RED_LIP)]),
    ], active=False, oid=escaped)

    # The driver's reaction.
    face_ids = {name: ids.new() for name in FACES}
    flavour = ids.new()
    emoji_groups, emoji_group_ctrl = canvas_group(ids, alpha=0.0, interactable=False, blocks=False)
    emoji_anim, emoji_ui_anim = animator("Animations/Screens/Emoji", ["Idle", "Show"], ids)
    tail_down, tail_up = ids.new(), ids.new()
    reaction = obj("Reaction", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 180), (720, 280))] + emoji_groups +
                   emoji_anim + [comp("EmojiUI", {
                       "m_emojiDisplays": [{"result": r, "investigateType": i, "displayObject": ref(face_ids[f]),
                                            "flavourText": line} for r, i, f, line in EMOJI_LINES],
                       "m_flavourText": ref(flavour), "m_animator": ref(emoji_ui_anim),
                       "m_canvasController": ref(emoji_group_ctrl),
                       "m_tailDown": ref(tail_down), "m_tailUp": ref(tail_up)})], [
        obj("Bubble", [fill_parent(), image(PAPER, radius=60, m_outlineWidth=6, m_outlineColor=INK)], [
            # The tails overlap the bubble's edge by its width, so the outline opens where they join.
            obj("TailDown", [rect((0.5, 0), (0.5, 0), (0.5, 1), (0, 6), (90, 64)),
                             image(PAPER, "Sprites/UI/BubbleTailDown")], oid=tail_down),
            obj("TailUp", [rect((0.5, 1), (0.5, 1), (0.5, 0), (0, -6), (90, 64)),
                           image(PAPER, "Sprites/UI/BubbleTailUp")], active=False, oid=tail_up),
            obj("Faces", [rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (220, 220))],
                [obj(name, [fill_parent(), image(PAPER, "Sprites/Emoji/" + name)], active=False, oid=face_ids[name])
                 for name in FACES]),
            obj("Flavour", [rect((0, 0), (1, 1), (0, 0.5), (262, 0), (-292, -40)),
                            text("", 44, INK, "MiddleLeft", cid=flavour, m_resizeTextForBestFit=True,
                                 m_resizeTextMinSize=32, m_resizeTextMaxSize=44)]),
        ]),
    ])

    # Patrol phase: tools, with the tutorial darkening among them.
    scan_btn, pull_btn, spikes_btn, fade = ids.new(), ids.new(), ids.new(), ids.new()
    scan_group, scan_ctrl = canvas_group(ids)
    pull_group, pull_ctrl = canvas_group(ids)
    spikes_group, spikes_ctrl = canvas_group(ids)
    cop_group, cop_ctrl = canvas_group(ids)
    fade_image = ids.new()
    cop_scene = obj("CopScene", [fill_parent()] + cop_group + [
        comp("ImageHighlighter", {"m_fade": ref(fade_image), "m_scanButton": ref(scan_btn),
                                  "m_pullOverButton": ref(pull_btn), "m_spikesButton": ref(spikes_btn)})], [
        round_tool_button(ids, "ScanButton", "SCAN", "Scan", POLICE_BLUE, POLICE_BLUE_LIP, screen, "OnScanClicked",
                          (TOOL_X[0], 60), scan_group, scan_btn),
        round_tool_button(ids, "PullOverButton", "PULL OVER", "PullOver", MEDIUM_AMBER, MEDIUM_AMBER_LIP, screen,
                          "OnPullOverClicked", (TOOL_X[1], 60), pull_group, pull_btn),
        round_tool_button(ids, "SpikesButton", "SPIKES", "Spikes", BAD_RED, BAD_RED_LIP, screen, "OnSpikesClicked",
                          (TOOL_X[2], 60), spikes_group, spikes_btn),
        obj("Fade", [fill_parent(), image("#0E2259B8", raycast=True, cid=fade_image)], active=False, oid=fade),
    ])

    # Investigation: verdicts and their feedback. The verdict buttons wait, dimmed, until the laptop has
    # shown the record (RecordShown); the question says so meanwhile.
    correct, correct_text, bad, bad_text, highlight, score = (ids.new() for _ in range(6))
    close, close_title, close_text, close_score, bad_score = (ids.new() for _ in range(5))
    question = ids.new()
    feedback_anim, feedback_ui_anim = animator("Animations/Screens/Feedback", ["Idle", "Feedback"], ids)
    inv_group, inv_ctrl = canvas_group(ids, alpha=0.0, interactable=False, blocks=False)
    verdict_ctrls = []

    def verdict_button(name, label, icon, face, lip, method, x):
        face_id = ids.new()
        group, ctrl = canvas_group(ids, alpha=0.35, interactable=False)
        verdict_ctrls.append(ctrl)
        return obj(name, [rect((0.5, 0), (0.5, 0), (0.5, 0), (x, 70), (320, 230)), image(lip, radius=60, raycast=True),
                          comp("engine::Button", {"m_targetGraphic": ref(face_id),
                                                  "m_onClick": [{"target": ref(screen), "method": method}]})] + group, [
            obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 8), (0, -16)), image(face, radius=60, cid=face_id)], [
                obj("Icon", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -18), (110, 110)),
                             image(PAPER, "Sprites/Icons/" + icon)]),
                obj("Label", [rect((0, 0), (1, 0), (0.5, 0), (0, 22), (0, 70)), heading(label, 48, PAPER, outline=lip)]),
            ])])

    def badge(name, oid, title, icon, color, tint, money_colour, text_id, score_id, title_id=None):
        children = [
            obj("IconDisc", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (150, 150)),
                             image(color, radius=75, m_outlineWidth=8, m_outlineColor=PAPER)],
                [obj("Icon", [rect(size=(100, 100)), image(PAPER, "Sprites/Icons/" + icon)])]),
            obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -86), (-60, 80)),
                          heading(title, 64, color, cid=title_id)]),
            obj("Text", [rect((0, 1), (1, 1), (0.5, 1), (0, -170), (-80, 110)),
                         text("", 44, INK, cid=text_id, m_resizeTextForBestFit=True, m_resizeTextMinSize=34,
                              m_resizeTextMaxSize=44)]),
            obj("Score", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 34), (340, 96)), image(tint, radius=48)], [
                obj("Coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (76, 76)), image(PAPER, "Sprites/Icons/Coin")]),
                obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (104, 0), (-120, 0)),
                             text("$0", 56, money_colour, "MiddleLeft", cid=score_id, m_fontStyle="Bold")])]),
        ]
        return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (820, 420)),
                          image(PAPER, radius=60, m_outlineWidth=8, m_outlineColor=color)], children,
                   active=False, oid=oid)

    investigation = obj("InvestigationScene", [fill_parent()] + inv_group, [
        obj("Question", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 330), (700, 90)), image("#1C1C28B3", radius=45)],
            [obj("Text", [fill_parent(), text("WHAT'S YOUR VERDICT?", 44, PAPER, cid=question, m_fontStyle="Bold")])]),
        verdict_button("LetGoButton", "LET GO", "LetGo", GOOD_GREEN, GOOD_GREEN_LIP, "OnLetGoClicked", TOOL_X[0]),
        verdict_button("FineButton", "FINE", "Fine", MEDIUM_AMBER, MEDIUM_AMBER_LIP, "OnFineClicked", TOOL_X[1]),
        verdict_button("ArrestButton", "ARREST", "Arrest", BAD_RED, BAD_RED_LIP, "OnArrestClicked", TOOL_X[2]),
        obj("Feedback", [fill_parent()] + feedback_anim + [comp("InvestigationUI", {
            "m_correctAnswer": ref(correct), "m_correctAnswerDisplayText": ref(correct_text),
            "m_badAnswer": ref(bad), "m_badAnswerDisplayText": ref(bad_text), "m_highlight": ref(highlight),
            "m_feedbackAnimator": ref(feedback_ui_anim), "m_score": ref(score),
            "m_closeAnswer": ref(close), "m_closeAnswerTitle": ref(close_title),
            "m_closeAnswerDisplayText": ref(close_text), "m_closeScore": ref(close_score),
            "m_badScore": ref(bad_score)})], [
            # Lies over the verdict buttons from the verdict on: the decision is made.
            obj("Highlight", [rect((0, 0), (1, 0), (0.5, 0), (0, 40), (-60, 400)),
                              image("#FFFFFF99", radius=60, raycast=True)], active=False, oid=highlight),
            badge("CorrectBadge", correct, "RIGHT CALL!", "Check", GOOD_GREEN, GOOD_TINT, GOOD_GREEN_LIP, correct_text,
                  score),
            # Right in kind, wrong in weight: a fine for a crook who deserved cuffs, cuffs for a fine.
            badge("CloseBadge", close, "TOO SOFT!", "Star", MEDIUM_AMBER, MEDIUM_TINT, MEDIUM_AMBER_LIP, close_text,
                  close_score, close_title),
            badge("WrongBadge", bad, "WRONG CALL!", "Cross", BAD_RED, BAD_TINT, BAD_RED_LIP, bad_text, bad_score),
        ]),
    ])

    failed_group, failed_ctrl = canvas_group(ids, alpha=0.0, interactable=False, blocks=False)
    mission_failed = obj("MissionFailedScene", [fill_parent()] + failed_group, [
        obj("Card", [rect(pos=(0, 0), size=(860, 360)), image(BAD_RED, radius=64, m_outlineWidth=8,
                                                               m_outlineColor=PAPER)], [
            obj("Icon", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -30), (120, 120)), image(PAPER, "Sprites/Icons/Cross")]),
            obj("Title", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -20), (-60, 90)),
                          heading("MISSION FAILED", 72, PAPER, outline=BAD_RED_LIP)]),
            obj("Text", [rect((0, 0), (1, 0), (0.5, 0), (0, 40), (-60, 70)),
                         text("The robber got past you!", 44, PAPER)]),
        ]),
    ])

    # Tutorial hints, above the darkening.
    hints = {k: ids.new() for k in ("scan_btn", "scan", "pull", "spikes")}
    tool_hand_y = 400
    hint_root = obj("Hints", [fill_parent(), comp("FTUEController", {
        "m_scanBtnFTUE": ref(hints["scan_btn"]), "m_scanFTUE": ref(hints["scan"]),
        "m_pulloverFTUE": ref(hints["pull"]), "m_spikesFTUE": ref(hints["spikes"])})], [
        obj("ScanButtonHint", [fill_parent()], [
            hint_bubble("Tap <b>SCAN</b> to switch on\nyour speed laser!", (0, -300)),
            obj("Anchor", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (10, 10))],
                [tap_hand("Hand", (TOOL_X[0] + 60, tool_hand_y - 120))]),
        ], active=False, oid=hints["scan_btn"]),
        obj("ScanHint", [fill_parent()], [
            hint_bubble("Drag across the road to aim\nthe laser at a car", (0, 360)),
            tap_hand("Hand", (60, 120)),
        ], active=False, oid=hints["scan"]),
        obj("PullOverHint", [fill_parent()], [
            hint_bubble("Something's wrong with that car!\nTap <b>PULL OVER</b>", (0, -300)),
            obj("Anchor", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (10, 10))],
                [tap_hand("Hand", (TOOL_X[1] + 60, tool_hand_y - 120))]),
        ], active=False, oid=hints["pull"]),
        obj("SpikesHint", [fill_parent()], [
            hint_bubble("It's making a run for it!\nTap <b>SPIKES</b>", (0, -300)),
            obj("Anchor", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (10, 10))],
                [tap_hand("Hand", (TOOL_X[2] + 60, tool_hand_y - 120))]),
        ], active=False, oid=hints["spikes"]),
    ])

    fields = {
        "m_operator": ref(operator), "m_operatorText": ref(operator_text), "m_operatorSprite": ref(operator_sprite),
        "m_dayText": ref(day), "m_dateText": ref(date),
        "m_copScene": ref(cop_ctrl), "m_investigationScene": ref(inv_ctrl), "m_missionFailedScene": ref(failed_ctrl),
        "m_scannerBtn": ref(scan_btn), "m_pulloverBtn": ref(pull_btn), "m_spikesBtn": ref(spikes_btn),
        "m_scannerBtnCanvas": ref(scan_ctrl), "m_pulloverBtnCanvas": ref(pull_ctrl), "m_spikesBtnCanvas": ref(spikes_ctrl),
        "m_escapedCarText": ref(escaped), "m_animator": ref(screen_ui_anim), "m_radioImage": ref(radio),
        "m_missionRadioColour": SIREN_RED, "m_noMissionRadioColour": PAPER,
        "m_radioButton": ref(radio_btn), "m_verdictButtons": [ref(c) for c in verdict_ctrls],
        "m_verdictQuestion": ref(question),
    }
    # The road is touched through the screen: presses that no button takes land here.
    touch_area = obj("TouchArea", [fill_parent(), image("#00000000", raycast=True),
                                   comp("ZBGameplay::TouchArea", {"m_workInScreenTransition": True})])
    root = obj("GameScreen", [fill_parent(), root_group] + screen_anim + [comp("GameScreen", fields, screen)],
               [touch_area, top_bar, limit_sign, wallet, reaction, operator_panel, escaped_text, cop_scene, investigation,
                mission_failed, hint_root])
    write("Prefabs/Screens/GameScreen", template(root))

    write("Animations/Screens/GameScreen", controller([
        {"name": "In", "clip": "Animations/Screens/GameScreenIn", "next": "Idle"},
        {"name": "Idle", "clip": "Animations/Screens/GameScreenIdle"}], "In"))
    write("Animations/Screens/GameScreenIn", clip(1.0, [
        track("engine::CanvasGroup.m_alpha", [[0, [0]], [0.25, [1]]]),
        track("localScale", [[0, [1, 0.6, 1]], [0.3, [1, 1, 1]]], "TopBar"),
        pop("Operator", 0.2, 1.06, 0.4),
        # The tools only swell, so they can be pressed from the first frame (a tutorial may ask at once).
        pop("CopScene/ScanButton", 0.3, 1.12, 0.3, from_scale=0.85),
        pop("CopScene/PullOverButton", 0.4, 1.12, 0.3, from_scale=0.85),
        pop("CopScene/SpikesButton", 0.5, 1.12, 0.3, from_scale=0.85),
    ], events=[(1.0, "Anim_GameStart")]))
    write("Animations/Screens/GameScreenIdle", clip(0.0, [
        track("engine::CanvasGroup.m_alpha", [[0, [1]]], interpolation="step"),
        track("localScale", [[0, [1, 1, 1]]], "TopBar", "step"),
        track("localScale", [[0, [1, 1, 1]]], "Operator", "step"),
    ]))

    write("Animations/Screens/ProgressBar", controller([
        {"name": "idle", "clip": "Animations/Screens/ProgressBarIdle"},
        {"name": "play", "clip": "Animations/Screens/ProgressBarPlay"}], "idle"))
    write("Animations/Screens/ProgressBarIdle", clip(0.0, [track("localScale", [[0, [1, 1, 1]]], interpolation="step")]))
    write("Animations/Screens/ProgressBarPlay", clip(1.0, [
        track("localScale", [[0, [1, 1, 1]], [0.12, [1.06, 1.2, 1]], [0.35, [1, 1, 1]]]),
        track("localScale", [[0.3, [1, 1, 1]], [0.55, [1.35, 1.35, 1]], [0.85, [1, 1, 1]]], "Star"),
    ], events=[(0.1, "FillBackground"), (0.35, "FillForeground")]))

    write("Animations/Screens/Emoji", controller([
        {"name": "Idle", "clip": "Animations/Screens/EmojiIdle"},
        {"name": "Show", "clip": "Animations/Screens/EmojiShow"}], "Idle"))
    write("Animations/Screens/EmojiIdle", clip(0.0, [track("localScale", [[0, [1, 1, 1]]], "Bubble", "step")]))
    write("Animations/Screens/EmojiShow", clip(2.4, [
        track("localScale", [[0, [0, 0, 1]], [0.22, [1.12, 1.12, 1]], [0.34, [1, 1, 1]], [2.15, [1, 1, 1]],
                             [2.4, [0, 0, 1]]], "Bubble"),
        track("localScale", [[0.3, [1, 1, 1]], [0.45, [1.15, 1.15, 1]], [0.6, [1, 1, 1]]], "Bubble/Faces"),
    ]))

    write("Animations/Screens/Feedback", controller([
        {"name": "Idle", "clip": "Animations/Screens/FeedbackIdle"},
        {"name": "Feedback", "clip": "Animations/Screens/FeedbackShow"}], "Idle"))
    write("Animations/Screens/FeedbackIdle", clip(0.0, [
        track("localScale", [[0, [1, 1, 1]]], "CorrectBadge", "step"),
        track("localScale", [[0, [1, 1, 1]]], "CloseBadge", "step"),
        track("localScale", [[0, [1, 1, 1]]], "WrongBadge", "step")]))
    badge_keys = [[0, [0, 0, 1]], [0.24, [1.1, 1.1, 1]], [0.36, [1, 1, 1]], [1.95, [1, 1, 1]], [2.2, [0, 0, 1]]]
    write("Animations/Screens/FeedbackShow", clip(2.2, [
        track("localScale", badge_keys, "CorrectBadge"), track("localScale", badge_keys, "CloseBadge"),
        track("localScale", badge_keys, "WrongBadge"),
        # The money lands a beat after the card.
        track("localScale", [[0, [0, 0, 1]], [0.3, [0, 0, 1]], [0.45, [1.2, 1.2, 1]], [0.55, [1, 1, 1]]],
              "CorrectBadge/Score"),
        track("localScale", [[0, [0, 0, 1]], [0.3, [0, 0, 1]], [0.45, [1.2, 1.2, 1]], [0.55, [1, 1, 1]]],
              "CloseBadge/Score"),
        track("localScale", [[0, [0, 0, 1]], [0.3, [0, 0, 1]], [0.45, [1.2, 1.2, 1]], [0.55, [1, 1, 1]]],
              "WrongBadge/Score")]))

    write("Animations/Screens/HintTap", controller([
        {"name": "Tap", "clip": "Animations/Screens/HintTapLoop"}], "Tap"))
    write("Animations/Screens/HintTapLoop", clip(0.9, [
        track("localScale", [[0, [1, 1, 1]], [0.3, [0.82, 0.82, 1]], [0.5, [1, 1, 1]], [0.9, [1, 1, 1]]])], loop=True))


# ------------------------------------------------------------------------------------- level complete

def summary_line(ids, name, oid, good):
    tab, details, money = ids.new(), ids.new(), ids.new()
    tint, color, icon = (GOOD_TINT, GOOD_GREEN, "Check") if good else (BAD_TINT, BAD_RED, "Cross")
    lip = GOOD_GREEN_LIP if good else BAD_RED_LIP
    return obj(name, [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 112)), image(tint, radius=56),
                      comp("engine::LayoutElement", {"m_preferredHeight": 112, "m_minHeight": 112}),
                      comp("LvlCompleteScreenDisplayTab", {"m_detailsText": ref(details), "m_moneyText": ref(money)},
                           tab)], [
        obj("IconDisc", [rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (80, 80)), image(color, radius=40)],
            [obj("Icon", [rect(size=(56, 56)), image(PAPER, "Sprites/Icons/" + icon)])]),
        obj("Details", [rect((0, 0), (1, 1), (0, 0.5), (116, 0), (-330, 0)),
                        text("", 40, INK, "MiddleLeft", cid=details, m_resizeTextForBestFit=True,
                             m_resizeTextMinSize=28, m_resizeTextMaxSize=40)]),
        obj("Money", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-28, 0), (200, 80)),
                      text("", 46, lip, "MiddleRight", cid=money, m_fontStyle="Bold")]),
    ], active=False, oid=oid)


def level_complete_screen():
    """The day's report. LevelCompleteScreen animates it in: the card, the stars the day earned (grey where
    one was lost), the summary lines one by one, the tally, the money counting up, then the button; the
    footer follows the last line, so a short day leaves no gap."""
    ids = Ids()
    screen, money, lines, good_model, bad_model = (ids.new() for _ in range(5))
    card, footer, tally, button_id = ids.new(), ids.new(), ids.new(), ids.new()
    stars = [ids.new() for _ in range(3)]
    star_slots = []
    for i, (name, x, y, size) in enumerate((("StarLeft", 0.18, 0.4, 130), ("StarMiddle", 0.5, 0.55, 170),
                                            ("StarRight", 0.82, 0.4, 130))):
        star_slots.append(obj(name, [rect((x, y), (x, y), (0.5, 0.5), (0, 0), (size, size)),
                                     image("#D9DEE8FF", "Sprites/Icons/Star")], [
            obj("Gold", [fill_parent(), image(GOLD, "Sprites/Icons/Star")], active=False, oid=stars[i])]))
    card_obj = obj("Card", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (960, 1420)), image(CARD, radius=64)], [
        obj("Ribbon", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (820, 150)), image(POLICE_BLUE_LIP, radius=75)], [
            obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 7), (0, -14)), image(POLICE_BLUE, radius=75)], [
                obj("Text", [fill_parent(), heading("SHIFT COMPLETE!", 66, PAPER, outline=POLICE_BLUE_LIP)])])]),
        obj("Stars", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -110), (520, 170))], star_slots),
        obj("ReportTitle", [rect((0, 1), (1, 1), (0.5, 1), (0, -300), (-80, 60)), text("<b>TODAY'S REPORT</b>", 44, MUTED)]),
        obj("Lines", [rect((0, 1), (1, 1), (0.5, 1), (0, -380), (-100, 514)),
                      comp("engine::VerticalLayoutGroup", {"m_spacing": 22, "m_childControlWidth": True,
                                                           "m_childControlHeight": True,
                                                           "m_childForceExpandWidth": True,
                                                           "m_childForceExpandHeight": False})], oid=lines),
        summary_line(ids, "GoodLineModel", good_model, True),
        summary_line(ids, "BadLineModel", bad_model, False),
        # Placed under the last line by the screen.
        obj("Footer", [rect((0, 1), (1, 1), (0.5, 1), (0, -900), (0, 330))], [
            obj("Tally", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-80, 56)), text("", 40, INK, cid=tally)]),
            obj("EarnedTitle", [rect((0, 1), (1, 1), (0.5, 1), (0, -80), (-80, 60)),
                                text("<b>EARNED TODAY</b>", 44, MUTED)]),
            obj("Earned", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -150), (560, 150)), image(MEDIUM_TINT, radius=75)], [
                obj("Coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (110, 110)), image(PAPER, "Sprites/Icons/Coin")]),
                obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (150, 0), (-170, 0)),
                             text("$0", 92, POLICE_NAVY, "MiddleLeft", cid=money, m_fontStyle="Bold")]),
            ]),
        ], oid=footer),
        # Placed under the footer by the screen (kept a child of the card: scripts click it by this path).
        button(ids, "ContinueButton", "NEXT DAY", "Arrow", GOOD_GREEN, GOOD_GREEN_LIP, screen, "ResetGame",
               rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -1240), (760, 170)), radius=80, label_size=62, icon_size=96,
               oid=button_id),
    ], oid=card)
    root = obj("LevelCompleteScreen", [fill_parent(), image("#0E2259B3", raycast=True),
                                       comp("LevelCompleteScreen", {"m_moneyEarnedText": ref(money),
                                                                    "m_tabParent": ref(lines),
                                                                    "m_goodTabModel": ref(good_model),
                                                                    "m_badTabModel": ref(bad_model),
                                                                    "m_card": ref(card), "m_footer": ref(footer),
                                                                    "m_tally": ref(tally),
                                                                    "m_stars": [ref(x) for x in stars],
                                                                    "m_continueButton": ref(button_id)}, screen)],
               [card_obj])
    write("Prefabs/Screens/LevelCompleteScreen", template(root))


def small_screen(name, title, body, label, icon, method, face, lip, base="ZBUserInterface::Screen"):
    ids = Ids()
    screen = ids.new()
    card = obj("Card", [rect(size=(900, 760)), image(CARD, radius=64)], [
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-80, 110)), heading(title, 80, POLICE_NAVY)]),
        obj("Text", [rect((0, 1), (1, 1), (0.5, 1), (0, -220), (-120, 200)), text(body, 46, INK)]),
        button(ids, "Button", label, icon, face, lip, screen, method,
               rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 70), (700, 170)), radius=80, label_size=60, icon_size=96),
    ])
    root = obj(name, [fill_parent(), image("#0E2259B3", raycast=True), comp(name, cid=screen)], [card])
    write("Prefabs/Screens/" + name, template(root))


# ---------------------------------------------------------------------------------------- 3-D scene

def laptop():
    """The laptop's record: title and plate, the portrait beside the driver's name and car, then one badge
    a line, the width of the screen, wrapping rather than cutting. The record's whole text (the
    component's m_text) is kept but not drawn: the badges show its lines; lines past the badges show
    below them."""
    ids = Ids()
    laptop_id, record, models, portrait = (ids.new() for _ in range(4))
    good, medium, bad = ids.new(), ids.new(), ids.new()
    name, car, plate, more = ids.new(), ids.new(), ids.new(), ids.new()

    def badge_model(name, oid, color, icon):
        return obj(name, [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 32)), image(color, radius=16),
                          comp("engine::LayoutElement", {"m_preferredHeight": 32, "m_minHeight": 32})], [
            obj("Icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (7, 0), (22, 22)), image(PAPER, "Sprites/Icons/" + icon)]),
            obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (36, 0), (-44, -2)),
                         text("", 19, PAPER, "MiddleLeft", m_fontStyle="Bold", m_resizeTextForBestFit=True,
                              m_resizeTextMinSize=12, m_resizeTextMaxSize=19, m_lineSpacing=0.9)]),
        ], active=False, oid=oid)

    # The opening of UI/LaptopFrame spans x 30..482, y 28..316 of 512 x 352.
    screen = obj("Screen", [rect((0, 0), (0, 0), (0, 0), (30, 28), (452, 288)), image(NAVY_DEEP)], [
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-24, 28)),
                      text("<b>DRIVER RECORD</b>", 19, SKY, "MiddleLeft")]),
        obj("Plate", [rect((1, 1), (1, 1), (1, 1), (-12, -7), (128, 28)), image(PAPER, radius=5,
                                                                              m_outlineWidth=2, m_outlineColor=INK)], [
            obj("Text", [fill_parent(), text("PD00 AAA", 17, INK, cid=plate, m_fontStyle="Bold")])]),
        obj("PortraitDisc", [rect((0, 1), (0, 1), (0, 1), (12, -42), (120, 120)), image(SKY, radius=20)], [
            obj("Portrait", [rect(size=(114, 114)), image(PAPER, "Sprites/Portraits/Criminal", cid=portrait)])]),
        obj("Name", [rect((0, 1), (1, 1), (0, 1), (144, -46), (-156, 40)),
                     text("", 27, PAPER, "MiddleLeft", cid=name, m_fontStyle="Bold", m_resizeTextForBestFit=True,
                          m_resizeTextMinSize=16, m_resizeTextMaxSize=27)]),
        obj("CarLabel", [rect((0, 1), (1, 1), (0, 1), (144, -88), (-156, 20)),
                         text("CAR", 14, "#8FA3C7FF", "MiddleLeft", m_fontStyle="Bold")]),
        obj("Car", [rect((0, 1), (1, 1), (0, 1), (144, -106), (-156, 30)),
                    text("", 21, "#E3ECFAFF", "MiddleLeft", cid=car, m_resizeTextForBestFit=True,
                         m_resizeTextMinSize=13, m_resizeTextMaxSize=21)]),
        obj("More", [rect((0, 1), (1, 1), (0, 1), (144, -138), (-156, 24)),
                     text("", 15, "#B9CBE0FF", "UpperLeft", cid=more, m_lineSpacing=0.95)]),
        obj("Badges", [rect((0, 1), (1, 1), (0.5, 1), (0, -170), (-24, 108)),
                       comp("engine::VerticalLayoutGroup", {"m_spacing": 6, "m_childControlWidth": True,
                                                            "m_childControlHeight": True,
                                                            "m_childForceExpandWidth": True,
                                                            "m_childForceExpandHeight": False})], oid=models),
        # The record's whole text: read by the component's users, shown through the badges.
        obj("Record", [rect((0, 0), (1, 0), (0.5, 0), (0, 8), (-24, 80)),
                       text("", 19, PAPER, "UpperLeft", cid=record, m_lineSpacing=0.95)], active=False),
    ])
    root = obj("Laptop", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (512, 352)),
                          comp("engine::Canvas", {"m_renderMode": "WorldSpace"}),
                          comp("LaptopCanvas", {"m_text": ref(record), "m_modelParent": ref(models),
                                                "m_goodThingModel": ref(good), "m_mediumThingModel": ref(medium),
                                                "m_badThingModel": ref(bad), "m_icon": ref(portrait),
                                                "m_goodColour": GOOD_GREEN, "m_mediumColour": MEDIUM_AMBER,
                                                "m_badColour": BAD_RED, "m_nameText": ref(name),
                                                "m_carText": ref(car), "m_plateText": ref(plate),
                                                "m_moreText": ref(more)}, laptop_id)], [
        screen,
        obj("Frame", [fill_parent(), image(PAPER, "Sprites/UI/LaptopFrame")]),
        badge_model("GoodThingModel", good, GOOD_GREEN, "Check"),
        badge_model("MediumThingModel", medium, MEDIUM_AMBER, "Star"),
        badge_model("BadThingModel", bad, BAD_RED, "Cross"),
    ])
    root["scale"] = [0.004, 0.004, 0.004]
    write("Prefabs/UI/Laptop", template(root))


def speed_limit_sign():
    """The roadside sign of the round's limit, its unit under the number, large enough to read from the
    patrol car's view."""
    ids = Ids()
    limit, unit = ids.new(), ids.new()
    sign = obj("Sign", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (256, 256)),
                        comp("engine::Canvas", {"m_renderMode": "WorldSpace"}), comp("FaceCameraUI"),
                        comp("SpeedDisplay", {"m_speedLimitDisplay": ref(limit), "m_unitDisplay": ref(unit)})], [
        obj("Disc", [fill_parent(), image(PAPER, "Sprites/UI/SpeedLimitSign")]),
        obj("Limit", [rect(pos=(0, 16), size=(150, 100)), text("30", 92, INK, cid=limit, m_fontStyle="Bold")]),
        obj("Unit", [rect(pos=(0, -46), size=(150, 44)), text("mph", 38, INK, cid=unit, m_fontStyle="Bold")]),
    ])
    sign["position"] = [0, 2.9, 0]
    sign["scale"] = [0.0085, 0.0085, 0.0085]
    post = obj("Post", [comp("engine::MeshRenderer", {"m_mesh": "Cylinder", "m_color": [0.55, 0.58, 0.64, 1]})])
    post["position"] = [0, 1.0, 0]
    post["scale"] = [0.14, 2.0, 0.14]
    write("Prefabs/UI/SpeedLimitSign", template(obj("SpeedLimitSign", [], [post, sign])))


def target_car_marker():
    """Day one's first-car marker: a ring around the car and, well above the speed read-out (so that the
    read-out never hides it), the "SCAN ME!" tag with a pointer down to the car. One world canvas,
    centred between the two: its units are 0.016 world units."""
    ids = Ids()
    group, ctrl = canvas_group(ids, alpha=0.0, interactable=False, blocks=False)
    marker = obj("Marker", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (360, 800)),
                            comp("engine::Canvas", {"m_renderMode": "WorldSpace"}), comp("FaceCameraUI")] + group, [
        # Around the car body (world y 1.0).
        obj("Ring", [rect(pos=(0, -200), size=(300, 300)), image(WARNING_YELLOW, "Sprites/UI/Ring"),
                     comp("engine::Animator", {"m_controller": "Animations/Screens/HintTap",
                                               "m_updateMode": "UnscaledTime"})]),
        # Above a read-out's top (roof + 4.4 on the tallest van, world y 6.4): world y 7.4.
        obj("Tag", [rect(pos=(0, 200), size=(360, 170))], [
            obj("Bubble", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (360, 110)),
                           image(WARNING_YELLOW, radius=55, m_outlineWidth=6, m_outlineColor=INK)],
                [obj("Text", [fill_parent(), text("<b>SCAN ME!</b>", 60, INK)])]),
            obj("Pointer", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 4), (70, 64)),
                            image(WARNING_YELLOW, "Sprites/UI/BubbleTailDown")]),
        ]),
    ])
    marker["position"] = [0, 4.2, 0]
    marker["scale"] = [0.016, 0.016, 0.016]
    root = obj("TargetCarMarker", [comp("TargetCarUI", {"m_canvasController": ref(ctrl)})], [marker])
    write("Prefabs/UI/TargetCarMarker", template(root))


def popup(name, component, title, body, buttons, height):
    """A pop-up in the house style over a dimmed backdrop: the backdrop fades while only the card scales
    (Animations/Popup/Popup plays "Intro", "Idle" and "Outro")."""
    ids = Ids()
    me = ids.new()
    body_id = ids.new()
    children = [obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -60), (-80, 100)), text("<b>" + title + "</b>", 76,
                                                                                        POLICE_NAVY)])]
    y = -170
    if body:
        children.append(obj("Body", [rect((0, 1), (1, 1), (0.5, 1), (0, -170), (-120, 120)),
                                     text(body, 42, INK, cid=body_id)]))
        y = -320
    for label, icon, face, lip, method in buttons:
        children.append(button(ids, label.title().replace(" ", "") + "Button", label, icon, face, lip, me, method,
                               rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (700, 160)), radius=80, label_size=58,
                               icon_size=88))
        y -= 190
    panel = obj("Panel", [rect(size=(880, height)), image(CARD, radius=64)], children)
    anim, _ = animator("Animations/Popup/Popup", ["Intro", "Idle", "Outro"], ids)
    fields = {"m_bodyText": ref(body_id)} if body else None
    root = obj(name, [fill_parent(), comp("engine::CanvasGroup")] + anim + [comp(component, fields, cid=me)], [
        obj("Backdrop", [fill_parent(), image("#0E2259B3", raycast=True)]), panel])
    write("Prefabs/Popups/" + name, template(root))


def pause_popups():
    popup("PopUpPause", "PopUpPause", "PAUSED", "", [
        ("RESUME", "Arrow", POLICE_BLUE, POLICE_BLUE_LIP, "OnResumePressed"),
        ("SETTINGS", "Gear", POLICE_NAVY, NAVY_DEEP, "OnSettingsPressed"),
        ("QUIT", "Close", BAD_RED, BAD_RED_LIP, "OnQuitPressed"),
    ], 790)
    popup("PopUpQuit", "PopUpQuit", "LEAVE?", "Your finished days are saved.\nSee you on the next shift!", [
        ("STAY", "Arrow", POLICE_BLUE, POLICE_BLUE_LIP, "OnStayPressed"),
        ("LEAVE", "Close", BAD_RED, BAD_RED_LIP, "OnLeavePressed"),
    ], 760)


if __name__ == "__main__":
    start_screen()
    game_screen()
    level_complete_screen()
    small_screen("GameOverScreen", "GAME OVER", "The day got away from you.\nBack to the station!",
                 "TRY AGAIN", "Arrow", "ResetGame", POLICE_BLUE, POLICE_BLUE_LIP)
    small_screen("LevelSelectScreen", "CHOOSE A DAY", "Pick the shift you want to work.",
                 "BACK", "Close", "OnBackPressed", POLICE_NAVY, NAVY_DEEP)
    laptop()
    speed_limit_sign()
    target_car_marker()
    progression_screens.write_all(RESOURCES)
    pause_popups()

"""The progression showcase's content: the garage screen, the three progression pop-ups, the paint jobs'
car models, the upgrade, paint-job and level records, their animations and the ProgressionShowcase scene.

Written by gen_screens.py (it calls write_all); run that after changing this file. Object names are part
of the interface: the input scripts and tests click "Canvas/ProgressionShowcaseScreen/Shop/Grid/PatrolPay"
and "Bootstrap/CoreCanvas/OfflineEarningsPopUp/Panel/CollectButton" and the like.
"""

import json
import os
import sys

from ui_kit import *  # noqa: F401,F403  (palette and builders)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import author_stage  # noqa: E402  (the car bodies of the road, reused for the paint jobs)

SHEET = "#EEF2FAFF"  # the light sheet the garage's cards sit on
ROW_TINT = "#EEF2FAFF"
LOCKED_GREY = "#B8BFCFFF"
DONUT_PINK = "#F0609EFF"

# Paint jobs: id, name, body colour (0..1), stripe colour, price in donuts.
PAINTS = [
    ("Classic", "Classic", (0.95, 0.95, 0.96), (0.12, 0.37, 1.0), 0),
    ("Midnight", "Midnight", (0.15, 0.17, 0.23), (0.23, 0.55, 1.0), 3),
    ("Sunset", "Sunset", (1.0, 0.58, 0.0), (1.0, 0.88, 0.54), 5),
    ("Forest", "Forest", (0.18, 0.55, 0.34), (0.95, 0.95, 0.96), 8),
    ("Candy", "Candy", (1.0, 0.48, 0.72), (1.0, 1.0, 1.0), 12),
]

# Upgrades: name in the shop, registered name, icon, cost, value, cap, formats.
UPGRADES = [
    dict(key="TicketValue", name="Ticket Value", icon="Fine", order=0,
         cost=dict(initialValue=40, increaseValue=30.0, attemptsWhilstAvailableBeforeUpgradeHint=3),
         value=dict(initialValue=5.0, increaseValue=5.0), benefit="${0} a ticket"),
    dict(key="ShiftLength", name="Shift Length", icon="Clock", order=1,
         cost=dict(exponential=True, initialValue=60, increaseValue=1.8, attemptsWhilstAvailableBeforeUpgradeHint=3),
         value=dict(initialValue=10.0, increaseValue=5.0), cap=dict(isCapped=True, cappedInternal=False, maxLevel=4),
         benefit="{0}s a shift"),
    dict(key="RadarTraining", name="Radar Training", icon="Scan", order=2,
         cost=dict(quadratic=True, initialValue=50, increaseValue=25.0, attemptsWhilstAvailableBeforeUpgradeHint=3),
         value=dict(initialValue=10.0, increaseValue=5.0), cap=dict(isCapped=True, cappedInternal=True, maxLevel=5),
         benefit="+{0} XP a ticket"),
    dict(key="PatrolPay", name="Night Patrol", icon="Moon", order=3,
         cost=dict(initialValue=0, increaseValue=0.0, manualEntry=[100.0, 300.0, 800.0, 2000.0],
                   attemptsWhilstAvailableBeforeUpgradeHint=-1),
         value=dict(initialValue=0.0, increaseValue=2.5), benefit="${0} a minute away", offline=True),
]

LEVELS = [(100, 0), (250, 25), (450, 50), (700, 75), (1000, 100), (1400, 150), (1900, 200), (2500, 300)]


def _write(resources, path, data):
    full = os.path.join(resources, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def binding(target, method, argument=None):
    b = {"target": ref(target), "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


def house_button(ids, name, label, icon, face, lip, bindings, rect_comp, radius=60, label_size=50, icon_size=80,
                 active=True, oid=None, extra=None):
    """The house button (lip, raised face, white icon and bold label) with any list of click bindings."""
    face_id = ids.new()
    children = []
    if icon:
        children.append(obj("Icon", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (36 + icon_size / 2, 0),
                                          (icon_size, icon_size)), image(PAPER, "Sprites/Icons/" + icon)]))
    inset = 36 + icon_size if icon else 0
    children.append(obj("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (inset / 2, 0), (-inset - 30, 0)),
                                  text("<b>" + label + "</b>", label_size, PAPER)]))
    face_obj = obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 7), (0, -14)), image(face, radius=radius, cid=face_id)],
                   children)
    components = [rect_comp, image(lip, radius=radius, raycast=True),
                  comp("engine::Button", {"m_targetGraphic": ref(face_id), "m_onClick": bindings})] + (extra or [])
    return obj(name, components, [face_obj], active=active, oid=oid)


def popup_root(ids, name, component_type, fields, cid, children):
    ui_id = ids.new()
    return obj(name, [fill_parent(), comp("engine::CanvasGroup"),
                      comp("engine::Animator", {"m_controller": "Animations/Popup/Popup", "m_updateMode": "UnscaledTime"}),
                      comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": s}
                                                                       for s in ("Intro", "Idle", "Outro")]}, ui_id),
                      comp(component_type, fields, cid)],
               [obj("Backdrop", [fill_parent(), image("#0B1230B3", raycast=True)])] + children)


def header(title, color=POLICE_BLUE):
    return [obj("HeaderPatch", [rect((0, 1), (1, 1), (0.5, 1), (0, -106), (0, 64)), image(color)]),
            obj("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 170)), image(color, radius=64)], [
                obj("Title", [fill_parent(), text("<b>" + title + "</b>", 70, PAPER)])])]


# ------------------------------------------------------------------------------------------- pop-ups

def offline_earnings_popup(resources):
    ids = Ids()
    popup, amount = ids.new(), ids.new()
    panel = obj("Panel", [rect(pos=(0, 40), size=(880, 1060)), image(CARD, radius=64)], header("WELCOME BACK!") + [
        obj("MoonDisc", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -300), (200, 200)), image(POLICE_NAVY, radius=100)], [
            obj("Icon", [rect(size=(130, 130)), image(WARNING_YELLOW, "Sprites/Icons/Moon")])]),
        obj("Message", [rect((0, 1), (1, 1), (0.5, 1), (0, -430), (-120, 130)),
                        text("Your night patrol kept\nwriting tickets while you were away", 44, INK)]),
        obj("Earned", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -590), (620, 170)), image(MEDIUM_TINT, radius=85)], [
            obj("Coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (120, 120)), image(PAPER, "Sprites/Icons/Coin")]),
            obj("Amount", [rect((0, 0), (1, 1), (0, 0.5), (170, 0), (-200, 0)),
                           text("<b>$0</b>", 96, POLICE_NAVY, "MiddleLeft", cid=amount)]),
        ]),
        obj("Note", [rect((0, 1), (1, 1), (0.5, 1), (0, -790), (-120, 60)),
                     text("Paid for up to 2 hours away", 36, MUTED)]),
        house_button(ids, "CollectButton", "COLLECT", "Check", GOOD_GREEN, GOOD_GREEN_LIP,
                     [binding(popup, "OnContinueButtonPressed")],
                     rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (640, 160)), radius=80, label_size=60, icon_size=90),
    ])
    root = popup_root(ids, "OfflineEarningsPopUp", "ZBGameplay::OfflineEarningsPopUp",
                      {"m_amountUI": ref(amount), "m_earnedAmountFormat": "#,##0", "m_symbol": "$"}, popup, [panel])
    _write(resources, "Prefabs/Popups/OfflineEarningsPopUp", {"template": root})


def cosmetic_unlock_popup(resources):
    ids = Ids()
    popup, picture, name = ids.new(), ids.new(), ids.new()
    burst_anim = [comp("engine::Animator", {"m_controller": "Animations/Progression/BurstSpin",
                                            "m_updateMode": "UnscaledTime"})]
    panel = obj("Panel", [rect(pos=(0, 40), size=(880, 1040)), image(CARD, radius=64)], header("NEW PAINT JOB!", GOLD) + [
        obj("Stage", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -420), (760, 440)), image("#FFF4D6FF", radius=48)], [
            obj("Burst", [rect(size=(620, 620)), image("#FFC400CC", "Sprites/UI/Burst")] + burst_anim),
            obj("Picture", [rect(pos=(0, -10), size=(600, 450)), image(PAPER, "Sprites/PaintJobs/Classic", cid=picture)]),
        ]),
        obj("Name", [rect((0, 1), (1, 1), (0.5, 1), (0, -660), (-80, 100)),
                     text("<b>Classic</b>", 76, POLICE_NAVY, cid=name)]),
        obj("Message", [rect((0, 1), (1, 1), (0.5, 1), (0, -750), (-120, 60)),
                        text("Now on your patrol car", 40, MUTED)]),
        house_button(ids, "GreatButton", "GREAT!", "Check", POLICE_BLUE, POLICE_BLUE_LIP,
                     [binding(popup, "OnCloseButtonPressed")],
                     rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (600, 150)), radius=75, label_size=58, icon_size=86),
        obj("CloseButton", [rect((1, 1), (1, 1), (0.5, 0.5), (-30, -30), (130, 130)),
                            image(SIREN_RED, radius=65, raycast=True, m_outlineWidth=10, m_outlineColor=PAPER),
                            comp("engine::Button", {"m_onClick": [binding(popup, "OnCloseButtonPressed")]})], [
            obj("Icon", [rect(size=(64, 64)), image(PAPER, "Sprites/Icons/Close")])]),
    ])
    root = popup_root(ids, "PopUpCosmeticUnlock", "ZBGameplay::PopUpCosmeticUnlock",
                      {"m_displayImage": ref(picture), "m_displayName": ref(name)}, popup, [panel])
    _write(resources, "Prefabs/Popups/PopUpCosmeticUnlock", {"template": root})


def progress_reward_popup(resources):
    ids = Ids()
    popup, item, picture, cover, bar, percent = (ids.new() for _ in range(6))
    video, no_thanks = ids.new(), ids.new()
    item_anim, item_ui = animator("Animations/Progression/RewardItem", ["Unlocked", "StillLocked"], ids,
                                  unscaled=False)
    item_obj = obj("RewardItem", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -200), (780, 520))] + item_anim + [
        comp("ZBGameplay::ProgressRewardItem", {"m_displayImage": ref(picture), "m_fillImageDisplay": ref(cover),
                                                "m_fillImageBar": ref(bar), "m_progressDisplayText": ref(percent),
                                                "m_uiAnimator": ref(item_ui), "m_percentageFormat": "{0}%"}, item)], [
        obj("Stage", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (760, 360)), image("#E6ECF7FF", radius=48)], [
            obj("Picture", [rect(pos=(0, 0), size=(440, 330)), image(PAPER, "Sprites/PaintJobs/Midnight", cid=picture)]),
            # The cover shrinks from the top as the percentage grows.
            obj("Cover", [rect(pos=(0, 0), size=(440, 330)),
                          image("#14307AE6", "Sprites/PaintJobs/Midnight", cid=cover, m_type="Filled",
                                m_fillMethod="Vertical", m_fillOrigin=1, m_fillAmount=1)]),
            obj("Lock", [rect((1, 1), (1, 1), (0.5, 0.5), (-60, -60), (96, 96)), image(POLICE_NAVY, radius=48)], [
                obj("Icon", [rect(size=(60, 60)), image(PAPER, "Sprites/Icons/Lock")])]),
        ]),
        obj("Bar", [rect((0.5, 0), (0.5, 0), (0.5, 0), (-60, 40), (620, 84)), image(NAVY_DEEP, radius=42)], [
            obj("Fill", [fill_parent(9), image(GOLD, radius=33, cid=bar, m_type="Filled", m_fillMethod="Horizontal",
                                              m_fillOrigin=0, m_fillAmount=0)]),
        ]),
        obj("Percent", [rect((0.5, 0), (0.5, 0), (0.5, 0), (310, 40), (160, 84)),
                        text("<b>0%</b>", 56, POLICE_NAVY, "MiddleRight", cid=percent)]),
    ])
    video_button = house_button(ids, "WatchButton", "UNLOCK NOW", "Video", GOOD_GREEN, GOOD_GREEN_LIP,
                                [binding(popup, "OnRewardVideoClicked"), binding(popup, "OnWatchVideoPressed")],
                                rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 150), (640, 150)), radius=75, label_size=54,
                                icon_size=86, active=False, oid=video,
                                # The flow itself counts the offer; a trigger here would count it twice.
                                extra=[comp("ZBGameplay::AndroidAdIcon")])
    no_thanks_button = obj("NoThanksButton", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (400, 90)),
                                              image("#FFFFFF00", raycast=True),
                                              comp("engine::Button", {"m_onClick": [binding(popup, "OnNoThanksPressed")]})], [
        obj("Label", [fill_parent(), text("No thanks", 44, MUTED)])], active=False, oid=no_thanks)
    panel = obj("Panel", [rect(pos=(0, 40), size=(880, 1120)), image(CARD, radius=64)], header("PAINT PROGRESS") + [
        item_obj,
        obj("Hint", [rect((0, 1), (1, 1), (0.5, 1), (0, -735), (-120, 60)),
                     text("Every shift fills the bar a little more", 36, MUTED)]),
        video_button, no_thanks_button,
    ])
    root = popup_root(ids, "PopUpProgressReward", "ZBGameplay::PopUpProgressReward",
                      {"m_progressRewardItem": ref(item), "m_rewardedVideoButton": ref(video),
                       "m_noThanksButton": ref(no_thanks)}, popup, [panel])
    _write(resources, "Prefabs/Popups/PopUpProgressReward", {"template": root})


# ------------------------------------------------------------------------------------------ the garage

def upgrade_button(ids, upgrade):
    button_id, name, level, value, cost, ui_anim, arrow, vfx, press = (ids.new() for _ in range(9))
    face_id = ids.new()
    anim = [comp("engine::CanvasGroup"),
            comp("engine::Animator", {"m_controller": "Animations/Progression/UpgradeButton",
                                      "m_updateMode": "UnscaledTime"}),
            comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": s} for s in (
                "Default", "Disabled", "Max", "Press", "VideoReward")]}, ui_anim)]
    card = obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 6), (0, -12)), image(CARD, radius=40, cid=face_id)], [
        obj("IconDisc", [rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 10), (116, 116)), image(POLICE_BLUE, radius=58)], [
            obj("Icon", [rect(size=(76, 76)), image(PAPER, "Sprites/Icons/" + upgrade["icon"])])]),
        obj("Name", [rect((0, 1), (1, 1), (0, 1), (150, -14), (-170, 52)),
                     text("<b>" + upgrade["name"] + "</b>", 40, POLICE_NAVY, "MiddleLeft", cid=name)]),
        obj("Value", [rect((0, 1), (1, 1), (0, 1), (150, -64), (-170, 40)),
                      text("", 32, MUTED, "MiddleLeft", cid=value)]),
        obj("LevelPill", [rect((0, 0), (0, 0), (0, 0), (150, 14), (110, 54)), image(ROW_TINT, radius=27)], [
            obj("Text", [fill_parent(), text("<b>LV 1</b>", 30, POLICE_NAVY, cid=level)])]),
        obj("CostPill", [rect((1, 0), (1, 0), (1, 0), (-16, 14), (200, 68)), image(GOOD_GREEN, radius=34)], [
            obj("Coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (54, 54)), image(PAPER, "Sprites/Icons/Coin")]),
            obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (66, 0), (-76, 0)),
                         text("", 36, PAPER, "MiddleCenter", cid=cost, m_fontStyle="Bold")])]),
        obj("MaxPill", [rect((1, 0), (1, 0), (1, 0), (-16, 14), (200, 68)), image(GOLD, radius=34)], [
            obj("Text", [fill_parent(), text("<b>MAX</b>", 38, PAPER)])], active=False),
    ])
    hint = obj("Hint", [rect((1, 1), (1, 1), (0.5, 0.5), (-14, -10), (64, 64)),
                        image(SIREN_RED, radius=32, m_outlineWidth=5, m_outlineColor=PAPER)], [
        obj("Text", [fill_parent(), text("<b>!</b>", 44, PAPER)])], active=False, oid=arrow)
    effect = obj("PressEffect", [rect(size=(420, 420)), image("#FFC400B3", "Sprites/UI/Burst"),
                                 comp("engine::Animator", {"m_controller": "Animations/Progression/PressEffect",
                                                           "m_updateMode": "UnscaledTime"})],
                 active=False, oid=vfx)
    return obj(upgrade["key"], [rect(size=(100, 100)), image(SHADE, radius=40, raycast=True),
                             comp("engine::Button", {"m_targetGraphic": ref(face_id), "m_onClick": [
                                 binding(button_id, "OnPressed"), binding(button_id, "PlayPressAnim")]}, press)] + anim + [
        comp("ZBGameplay::UpgradeButton", {"m_levelString": "LV {0}", "m_level": ref(level), "m_cost": ref(cost),
                                           "m_name": ref(name), "m_button": ref(press),
                                           "m_type": upgrade["key"], "m_value": ref(value),
                                           "m_FTUEUpgradeArrow": ref(arrow), "m_uiAnimator": ref(ui_anim),
                                           "m_onPressVFX": ref(vfx), "m_costValueFormat": "#,##0"}, button_id)],
               [card, hint, effect])


def swatch(ids, screen, paint):
    pid, label, _, _, price = paint
    lock, equipped = ids.new(), ids.new()
    lock_children = [obj("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 16), (56, 56)),
                                  image(PAPER, "Sprites/Icons/Lock")]),
                     obj("Price", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 8), (130, 46)), image(DONUT_PINK, radius=23)], [
                         obj("Donut", [rect((0, 0.5), (0, 0.5), (0, 0.5), (4, 0), (40, 40)),
                                       image(PAPER, "Sprites/Icons/Donut")]),
                         obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (46, 0), (-52, 0)),
                                      text("<b>%d</b>" % price, 32, PAPER)])])]
    face_id = ids.new()
    return obj(pid, [rect(size=(176, 176)), image(SHADE, radius=36, raycast=True),
                     comp("engine::Button", {"m_targetGraphic": ref(face_id),
                                             "m_onClick": [binding(screen, "OnSwatchPressed", pid)]}),
                     comp("engine::LayoutElement", {"m_preferredWidth": 176, "m_preferredHeight": 176})], [
        obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 5), (0, -10)), image(CARD, radius=36, cid=face_id)], [
            obj("Picture", [rect(pos=(0, 4), size=(160, 120)), image(PAPER, "Sprites/PaintJobs/" + pid)]),
            obj("Lock", [fill_parent(), image("#14307ACC", radius=36)], lock_children, oid=lock),
        ]),
        obj("Equipped", [rect((1, 1), (1, 1), (0.5, 0.5), (-12, -12), (60, 60)),
                         image(GOOD_GREEN, radius=30, m_outlineWidth=5, m_outlineColor=PAPER)], [
            obj("Icon", [rect(size=(36, 36)), image(PAPER, "Sprites/Icons/Check")])], active=False, oid=equipped),
    ]), {"clientID": pid, "donuts": price, "lock": ref(lock), "equipped": ref(equipped)}


def key_cell(ids, index):
    cell, ui = ids.new(), ids.new()
    return obj("Key%d" % index, [rect(size=(92, 92)), image("#FFFFFFFF", radius=46, m_outlineWidth=5,
                                                              m_outlineColor="#D5DBE8FF"),
                                 comp("engine::LayoutElement", {"m_preferredWidth": 92, "m_preferredHeight": 92}),
                                 comp("engine::Animator", {"m_controller": "Animations/Progression/PrizeKey",
                                                           "m_updateMode": "UnscaledTime"}),
                                 comp("ZBCore::UI::UIAnimator", {"m_animStates": [{"animationName": s} for s in (
                                     "PrizeChest-KeyIdle", "PrizeChest-KeyAwarded", "PrizeChest-KeyLocked",
                                     "PrizeChest-KeyUnlocked")]}, ui),
                                 comp("ZBGameplay::PrizeBoxKeyCell", {"m_anim": ref(ui)}, cell)], [
        obj("Key", [rect(size=(64, 64)), image(LOCKED_GREY, "Sprites/Icons/Key")])]), cell


def garage_screen(resources):
    ids = Ids()
    screen = ids.new()
    coin_label, donut_label, sound_on, sound_off, sound_widget = (ids.new() for _ in range(5))
    level_text, next_text, xp_fill = ids.new(), ids.new(), ids.new()
    paint_name, tip, tip_text = ids.new(), ids.new(), ids.new()
    reward_picture, reward_bar, reward_percent, reward_name, open_box = (ids.new() for _ in range(5))
    timer, timer_text, score_text, best_text, game_score = (ids.new() for _ in range(5))
    start_button, ticket_button = ids.new(), ids.new()
    results, res_score, res_best, res_session, best_tag, session_tag = (ids.new() for _ in range(6))

    top_bar = obj("TopBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 170)), image(POLICE_NAVY)], [
        obj("Coins", [rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (330, 100)), image(NAVY_DEEP, radius=50)], [
            obj("Coin", [rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (88, 88)), image(PAPER, "Sprites/Icons/Coin")]),
            obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (104, 0), (-120, 0)),
                         text("<b>0</b>", 54, PAPER, "MiddleLeft", cid=coin_label)]),
        ], ),
        obj("Donuts", [rect((0, 0.5), (0, 0.5), (0, 0.5), (380, 0), (250, 100)), image(NAVY_DEEP, radius=50)], [
            obj("Donut", [rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (88, 88)), image(PAPER, "Sprites/Icons/Donut")]),
            obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (104, 0), (-120, 0)),
                         text("<b>0</b>", 54, PAPER, "MiddleLeft", cid=donut_label)]),
        ]),
        obj("SoundButton", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (120, 120)),
                            image("#FFFFFF33", radius=60, raycast=True),
                            comp("ZBGameplay::SoundToggleWidget", {"m_on": ref(sound_on), "m_off": ref(sound_off)},
                                 sound_widget),
                            comp("engine::Button", {"m_onClick": [binding(sound_widget, "OnMusicTooglePressed")]})], [
            obj("On", [rect(size=(80, 80)), image(PAPER, "Sprites/Icons/SoundOn")], oid=sound_on),
            obj("Off", [rect(size=(80, 80)), image(PAPER, "Sprites/Icons/SoundOff")], active=False, oid=sound_off),
        ]),
        obj("CoinCounter", [rect(size=(0, 0)),
                            comp("ZBGameplay::CoinWidget", {"m_currentMoney": ref(coin_label), "m_valueInterpSpeed": 4,
                                                            "m_valueDelay": 0.03, "m_hapticsEnabled": True,
                                                            "m_timeBetweenHaptics": 0.2, "m_hapticType": 1})]),
        obj("DonutCounter", [rect(size=(0, 0)),
                             comp("ZBGameplay::ResourcesWidget", {"m_currentValue": ref(donut_label),
                                                                  "m_resource": "Donuts", "m_valueInterpSpeed": 4,
                                                                  "m_valueDelay": 0.05})]),
    ])
    xp_row = obj("Experience", [rect((0, 1), (1, 1), (0.5, 1), (0, -170), (0, 110)), image(NAVY_DEEP)], [
        obj("LevelBadge", [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (90, 0), (96, 96)),
                           image(GOLD, radius=48, m_outlineWidth=6, m_outlineColor=PAPER)], [
            obj("Text", [fill_parent(), text("<b>1</b>", 46, PAPER, cid=level_text)])]),
        obj("Bar", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (10, 0), (-340, 46)), image("#FFFFFF33", radius=23)], [
            obj("Fill", [fill_parent(6), image(GOLD, radius=17, cid=xp_fill, m_type="Filled",
                                              m_fillMethod="Horizontal", m_fillOrigin=0, m_fillAmount=0)]),
            obj("Label", [fill_parent(), text("<b>XP</b>", 30, PAPER)]),
        ]),
        obj("NextBadge", [rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-90, 0), (80, 80)), image("#FFFFFF33", radius=40)], [
            obj("Text", [fill_parent(), text("<b>2</b>", 40, PAPER, cid=next_text)])]),
        obj("Widget", [rect(size=(0, 0)), comp("ZBGameplay::ExperienceWidget", {
            "m_levelText": ref(level_text), "m_nextLevelText": ref(next_text), "m_progressImage": ref(xp_fill),
            "m_valueInterpSpeed": 4, "m_valueDelay": 0.03, "m_stepValue": 0.02})]),
    ])
    paint_bar = obj("PaintBar", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -708), (760, 100))], [
        obj("Previous", [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (100, 100)),
                         image(POLICE_BLUE_LIP, radius=50, raycast=True, m_outlineWidth=6, m_outlineColor=PAPER),
                         comp("engine::Button", {"m_onClick": [binding(screen, "OnPreviousPaintPressed")]})], [
            obj("Text", [fill_parent(), text("<b><</b>", 60, PAPER)])]),
        obj("NamePill", [rect(size=(480, 90)), image(CARD, radius=45, m_outlineWidth=6, m_outlineColor=POLICE_BLUE)], [
            obj("Paint", [rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (60, 60)), image(POLICE_BLUE, "Sprites/Icons/Paint")]),
            obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-90, 0)),
                         text("<b>Classic</b>", 50, POLICE_NAVY, cid=paint_name)])]),
        obj("Next", [rect((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (100, 100)),
                     image(POLICE_BLUE_LIP, radius=50, raycast=True, m_outlineWidth=6, m_outlineColor=PAPER),
                     comp("engine::Button", {"m_onClick": [binding(screen, "OnNextPaintPressed")]})], [
            obj("Text", [fill_parent(), text("<b>></b>", 60, PAPER)])]),
    ])
    tip_obj = obj("Tip", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -360), (760, 110)),
                          image(SIREN_RED, radius=55, m_outlineWidth=6, m_outlineColor=PAPER)], [
        obj("Text", [fill_parent(), text("", 50, PAPER, cid=tip_text, m_fontStyle="Bold")])], active=False, oid=tip)

    swatches = []
    swatch_fields = []
    for paint in PAINTS:
        s, f = swatch(ids, screen, paint)
        swatches.append(s)
        swatch_fields.append(f)
    paint_row = obj("Paints", [rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 180)),
                               comp("engine::HorizontalLayoutGroup", {"m_spacing": 22, "m_childAlignment": "MiddleCenter",
                                                                      "m_childControlWidth": False,
                                                                      "m_childControlHeight": False,
                                                                      "m_childForceExpandWidth": False,
                                                                      "m_childForceExpandHeight": False})],
                    swatches)
    keys = []
    key_refs = []
    for i in range(3):
        k, c = key_cell(ids, i + 1)
        keys.append(k)
        key_refs.append(ref(c))
    reward_card = obj("Reward", [rect((0, 1), (1, 1), (0.5, 1), (0, -215), (-40, 190)), image(CARD, radius=40)], [
        obj("PictureBox", [rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (200, 158)), image("#E6ECF7FF", radius=30)], [
            obj("Picture", [rect(size=(190, 142)), image(PAPER, "Sprites/PaintJobs/Midnight", cid=reward_picture)])]),
        obj("Name", [rect((0, 1), (0, 1), (0, 1), (236, -22), (420, 56)),
                     text("NEXT PAINT", 36, POLICE_NAVY, "MiddleLeft", cid=reward_name)]),
        obj("Bar", [rect((0, 0), (0, 0), (0, 0), (236, 34), (300, 60)), image(NAVY_DEEP, radius=30)], [
            obj("Fill", [fill_parent(7), image(GOLD, radius=23, cid=reward_bar, m_type="Filled",
                                              m_fillMethod="Horizontal", m_fillOrigin=0, m_fillAmount=0)])]),
        obj("Percent", [rect((0, 0), (0, 0), (0, 0), (546, 34), (110, 60)),
                        text("<b>0%</b>", 38, POLICE_NAVY, "MiddleLeft", cid=reward_percent)]),
        obj("Keys", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 10), (320, 100)),
                     comp("engine::HorizontalLayoutGroup", {"m_spacing": 12, "m_childAlignment": "MiddleRight",
                                                            "m_childControlWidth": False, "m_childControlHeight": False,
                                                            "m_childForceExpandWidth": False,
                                                            "m_childForceExpandHeight": False})], keys),
        obj("KeysLabel", [rect((1, 0), (1, 0), (1, 0), (-20, 8), (310, 40)), text("PRIZE BOX KEYS", 26, MUTED,
                                                                                  "MiddleCenter")]),
        house_button(ids, "OpenBoxButton", "OPEN", "Gift", MEDIUM_AMBER, MEDIUM_AMBER_LIP,
                     [binding(screen, "OnOpenPrizeBoxPressed")],
                     rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (330, 160)), radius=60, label_size=50, icon_size=76,
                     active=False, oid=open_box),
    ])
    grid = obj("Grid", [rect((0, 1), (1, 1), (0.5, 1), (0, -55), (0, 400)),
                        comp("engine::GridLayoutGroup", {"m_cellSize": [490, 190], "m_spacing": [20, 20],
                                                         "m_childAlignment": "UpperCenter",
                                                         "m_constraint": "FixedColumnCount", "m_constraintCount": 2})],
               [upgrade_button(ids, u) for u in UPGRADES])
    shop = obj("Shop", [rect((0, 1), (1, 1), (0.5, 1), (0, -420), (-40, 460))], [
        obj("Title", [rect((0, 1), (1, 1), (0, 1), (10, 0), (0, 50)),
                      text("<b>UPGRADES</b>", 40, MUTED, "MiddleLeft")]),
        grid,
    ])
    shift = obj("Shift", [rect((0, 0), (1, 0), (0.5, 0), (0, 20), (-40, 190)), image(POLICE_NAVY, radius=44)], [
        obj("Timer", [rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (220, 110)), image(NAVY_DEEP, radius=55),
                      comp("ZBGameplay::TimerWidget", {"m_display": ref(timer_text), "m_displayFormat": "MINUTES_SECONDS",
                                                       "m_timeActions": [
                                                           {"time": 5, "action": [binding(screen, "ShowTip", "HALFWAY THERE!")]},
                                                           {"time": 3, "action": [binding(screen, "ShowTip", "LAST SECONDS!")]}]},
                           timer)], [
            obj("Clock", [rect((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (66, 66)), image(WARNING_YELLOW, "Sprites/Icons/Clock")]),
            obj("Text", [rect((0, 0), (1, 1), (0, 0.5), (84, 0), (-92, 0)),
                         text("<b>00:00</b>", 48, PAPER, "MiddleLeft", cid=timer_text)])]),
        obj("Score", [rect((0, 0.5), (0, 0.5), (0, 0.5), (256, 0), (230, 150)),
                      comp("ZBGameplay::ScoreWidget", {"m_where": "GAME", "m_score": ref(score_text),
                                                       "m_bestScore": ref(best_text)})], [
            obj("Label", [rect((0, 1), (1, 1), (0, 1), (0, 0), (0, 40)), text("<b>SCORE</b>", 30, "#FFFFFFB3", "MiddleLeft")]),
            obj("Value", [rect((0, 0.5), (1, 0.5), (0, 0.5), (0, 4), (0, 64)),
                          text("<b>0</b>", 60, PAPER, "MiddleLeft", cid=score_text)]),
            obj("Trophy", [rect((0, 0), (0, 0), (0, 0), (0, 0), (36, 36)), image(GOLD, "Sprites/Icons/Trophy")]),
            obj("Best", [rect((0, 0), (1, 0), (0, 0), (42, 0), (-42, 40)),
                         text("0", 30, "#FFFFFFB3", "MiddleLeft", cid=best_text)]),
        ], oid=game_score),
        house_button(ids, "StartShiftButton", "START SHIFT", "Arrow", GOOD_GREEN, GOOD_GREEN_LIP,
                     [binding(screen, "OnStartShiftPressed")],
                     rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (480, 140)), radius=70, label_size=46, icon_size=70,
                     oid=start_button),
        house_button(ids, "TicketButton", "WRITE TICKET!", "Fine", MEDIUM_AMBER, MEDIUM_AMBER_LIP,
                     [binding(screen, "OnTicketPressed")],
                     rect((1, 0.5), (1, 0.5), (1, 0.5), (-20, 0), (480, 140)), radius=70, label_size=44, icon_size=70,
                     active=False, oid=ticket_button),
    ])
    sheet = obj("Sheet", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 1150)), image(SHEET, radius=60)],
                [obj("SheetPatch", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 80)), image(SHEET)]),
                 paint_row, reward_card, shop, shift])
    result_card = obj("Card", [rect(pos=(0, 60), size=(900, 900)), image(CARD, radius=64)], [
        obj("Ribbon", [rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (760, 150)), image(POLICE_BLUE_LIP, radius=75)], [
            obj("Face", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 7), (0, -14)), image(POLICE_BLUE, radius=75)], [
                obj("Text", [fill_parent(), text("<b>SHIFT OVER!</b>", 66, PAPER)])])]),
        obj("ScoreLabel", [rect((0, 1), (1, 1), (0.5, 1), (0, -120), (-80, 60)), text("<b>SCORE</b>", 40, MUTED)]),
        obj("Score", [rect((0, 1), (1, 1), (0.5, 1), (0, -180), (-80, 150)),
                      text("<b>0</b>", 140, POLICE_NAVY, cid=res_score)]),
        obj("NewBest", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -340), (420, 90)), image(GOLD, radius=45)], [
            obj("Trophy", [rect((0, 0.5), (0, 0.5), (0, 0.5), (16, 0), (60, 60)), image(PAPER, "Sprites/Icons/Trophy")]),
            obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-80, 0)), text("<b>NEW BEST!</b>", 46, PAPER)])],
            active=False, oid=best_tag),
        obj("SessionBest", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -340), (520, 90)), image(SKY, radius=45)], [
            obj("Text", [fill_parent(), text("<b>BEST THIS SESSION!</b>", 40, PAPER)])], active=False, oid=session_tag),
        obj("BestRow", [rect((0, 1), (1, 1), (0.5, 1), (0, -460), (-140, 90)), image(ROW_TINT, radius=45)], [
            obj("Label", [rect((0, 0), (0.5, 1), (0, 0.5), (36, 0), (-36, 0)), text("<b>Best</b>", 42, INK, "MiddleLeft")]),
            obj("Value", [rect((0.5, 0), (1, 1), (1, 0.5), (-36, 0), (-36, 0)),
                          text("0", 42, POLICE_NAVY, "MiddleRight", cid=res_best, m_fontStyle="Bold")])]),
        obj("SessionRow", [rect((0, 1), (1, 1), (0.5, 1), (0, -565), (-140, 90)), image(ROW_TINT, radius=45)], [
            obj("Label", [rect((0, 0), (0.5, 1), (0, 0.5), (36, 0), (-36, 0)),
                          text("<b>This session</b>", 42, INK, "MiddleLeft")]),
            obj("Value", [rect((0.5, 0), (1, 1), (1, 0.5), (-36, 0), (-36, 0)),
                          text("0", 42, POLICE_NAVY, "MiddleRight", cid=res_session, m_fontStyle="Bold")])]),
        obj("Loot", [rect((0, 0), (1, 0), (0.5, 0), (0, 210), (-80, 70))], [
            obj("Donut", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-150, 0), (64, 64)), image(PAPER, "Sprites/Icons/Donut")]),
            obj("Text", [rect((0.5, 0), (0.5, 1), (0.5, 0.5), (40, 0), (300, 0)),
                         text("<b>+1 donut   +1 key</b>", 40, DONUT_PINK)])]),
        house_button(ids, "ContinueButton", "CONTINUE", "Arrow", GOOD_GREEN, GOOD_GREEN_LIP,
                     [binding(screen, "OnResultsContinuePressed")],
                     rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (640, 150)), radius=75, label_size=58, icon_size=86),
    ])
    results_obj = obj("Results", [fill_parent(), image("#0B1230B3", raycast=True),
                                  comp("ZBGameplay::ScoreWidget", {"m_where": "GAMEOVER", "m_score": ref(res_score),
                                                                   "m_bestScore": ref(res_best),
                                                                   "m_sessionBestScore": ref(res_session),
                                                                   "m_bestTag": ref(best_tag),
                                                                   "m_dailyBestTag": ref(session_tag)})],
                      [result_card], active=False, oid=results)
    root = obj("ProgressionShowcaseScreen", [fill_parent(), comp("ProgressionShowcaseScreen", {
        "m_timer": ref(timer), "m_startShiftButton": ref(start_button), "m_ticketButton": ref(ticket_button),
        "m_results": ref(results), "m_gameScore": ref(game_score), "m_tip": ref(tip), "m_tipText": ref(tip_text),
        "m_paintName": ref(paint_name), "m_swatches": swatch_fields, "m_keys": key_refs,
        "m_openBoxButton": ref(open_box), "m_rewardPicture": ref(reward_picture), "m_rewardBar": ref(reward_bar),
        "m_rewardPercent": ref(reward_percent), "m_rewardName": ref(reward_name), "m_resource": "Donuts",
        "m_ticketUpgrade": "TicketValue", "m_shiftUpgrade": "ShiftLength", "m_xpUpgrade": "RadarTraining",
        "m_shownLabels": [{"name": n, "label": ref(i)} for n, i in (
            ("coins", coin_label), ("donuts", donut_label), ("level", level_text), ("next", next_text),
            ("paint", paint_name), ("reward", reward_percent), ("timer", timer_text), ("score", score_text),
            ("best", best_text))]}, screen)],
        [top_bar, xp_row, paint_bar, tip_obj, sheet, results_obj])
    _write(resources, "Prefabs/Screens/ProgressionShowcaseScreen", {"template": root})


# ---------------------------------------------------------------------------------------- animations

def state(name, clip_path, nxt=None):
    s = {"name": name, "clip": clip_path}
    if nxt:
        s["next"] = nxt
    return s


GOLD_RGBA = [1.0, 0.702, 0.0, 1.0]
GREY_RGBA = [0.722, 0.749, 0.812, 1.0]


def animations(resources):
    base = "Animations/Progression/"
    alpha = "engine::CanvasGroup.m_alpha"
    resting = lambda a, cost, top: [track(alpha, [[0, [a]]]), track("localScale", [[0, [1, 1, 1]]]),
                                   track("active", [[0, [1 if cost else 0]]], "Face/CostPill"),
                                   track("active", [[0, [1 if top else 0]]], "Face/MaxPill")]
    clips = {
        "UpgradeDefault": clip(0, resting(1.0, True, False)),
        "UpgradeDisabled": clip(0, resting(0.6, True, False)),
        "UpgradeMax": clip(0, resting(1.0, False, True)),
        "UpgradePress": clip(0.22, [track("localScale", [[0, [1, 1, 1]], [0.08, [0.92, 0.92, 1]], [0.22, [1, 1, 1]]])]),
        "PressEffectPop": clip(0.6, [track("localScale", [[0, [0.2, 0.2, 1]], [0.6, [1.4, 1.4, 1]]]),
                                     track("engine::Image.m_color", [[0, [1.0, 0.77, 0.0, 0.8]], [0.6, [1.0, 0.77, 0.0, 0.0]]])]),
        "KeyIdle": clip(0, []),
        "KeyLocked": clip(0, [track("engine::Image.m_color", [[0, GREY_RGBA]], "Key"),
                              track("localScale", [[0, [1, 1, 1]]])]),
        "KeyUnlocked": clip(0, [track("engine::Image.m_color", [[0, GOLD_RGBA]], "Key"),
                                track("localScale", [[0, [1, 1, 1]]])]),
        "KeyAwarded": clip(0.6, [track("engine::Image.m_color", [[0, GREY_RGBA], [0.25, GOLD_RGBA]], "Key"),
                                 track("localScale", [[0, [1, 1, 1]], [0.25, [1.35, 1.35, 1]], [0.6, [1, 1, 1]]])]),
        "RewardUnlocked": clip(0.5, [track("localScale", [[0, [1, 1, 1]], [0.2, [1.08, 1.08, 1]], [0.5, [1, 1, 1]]])]),
        "RewardStillLocked": clip(0.3, [track("localScale", [[0, [1, 1, 1]], [0.1, [0.97, 0.97, 1]], [0.3, [1, 1, 1]]])]),
        "BurstSpinClip": clip(6, [track("localScale", [[0, [0.9, 0.9, 1]], [3, [1.08, 1.08, 1]], [6, [0.9, 0.9, 1]]])],
                          loop=True),
    }
    for name, body in clips.items():
        _write(resources, base + name, body)
    _write(resources, base + "UpgradeButton", controller([
        state("Default", base + "UpgradeDefault"), state("Disabled", base + "UpgradeDisabled"),
        state("Max", base + "UpgradeMax"), state("Press", base + "UpgradePress"),
        state("VideoReward", base + "UpgradeDefault")], "Default"))
    _write(resources, base + "PressEffect", controller([state("Pop", base + "PressEffectPop")], "Pop"))
    _write(resources, base + "PrizeKey", controller([
        state("PrizeChest-KeyIdle", base + "KeyIdle"), state("PrizeChest-KeyAwarded", base + "KeyAwarded"),
        state("PrizeChest-KeyLocked", base + "KeyLocked"), state("PrizeChest-KeyUnlocked", base + "KeyUnlocked")],
        "PrizeChest-KeyIdle"))
    _write(resources, base + "RewardItem", controller([
        state("Unlocked", base + "RewardUnlocked"), state("StillLocked", base + "RewardStillLocked")], "StillLocked"))
    _write(resources, base + "BurstSpin", controller([state("Spin", base + "BurstSpinClip")], "Spin"))


# ------------------------------------------------------------------------------ records and car models

def records(resources):
    for u in UPGRADES:
        cost = {"exponential": False, "quadratic": False, "initialValue": 0, "increaseValue": 0.0,
                "gamesPlayedThisBootBeforeAdsOffered": 0, "attemptsWhilstAvailableBeforeUpgradeHint": -1,
                "freeUpgradeAfterUpgradingChance": 0, "forceUpgradeOnHint": False, "manualEntry": []}
        cost.update(u["cost"])
        value = {"exponential": False, "quadratic": False, "initialValue": 0.0, "increaseValue": 0.0, "manualEntry": []}
        value.update(u["value"])
        cap = {"isCapped": False, "cappedInternal": False, "maxLevel": 0}
        cap.update(u.get("cap", {}))
        _write(resources, "Progression/Upgrades/" + u["key"], {"type": "ZBGameplay::UpgradeData", "fields": {
            "m_costFormat": "{0}", "m_benefitFormat": u["benefit"], "m_name": u["name"], "m_cost": cost,
            "m_value": value, "m_levelCap": cap, "m_freeUpgradeAfterUpgrading": False, "m_order": u["order"]}})
    for pid, name, _, _, _ in PAINTS:
        _write(resources, "Progression/PaintJobs/" + pid, {"type": "ZBGameplay::CosmeticData", "fields": {
            "clientID": pid, "localKey": name, "gameObject": "Prefabs/Showcase/PaintJobs/" + pid,
            "displayImage": "Sprites/PaintJobs/" + pid}})
    _write(resources, "Progression/ShowcaseLevels", {"type": "ZBGameplay::ExpData", "fields": {
        "levelData": [{"nextLevelXP": xp, "reward": reward} for xp, reward in LEVELS]}})


def paint_job_models(resources):
    for pid, _, body, stripe, _ in PAINTS:
        parts = author_stage.body_parts("Sedan", body, police=True)
        for p in parts:
            if p["name"] in ("StripeL", "StripeR"):
                p["components"][0]["fields"]["m_color"] = author_stage.rgba(stripe)
        top, z = author_stage.roof_top("Sedan")
        bar = author_stage.obj("LightBar", [0, top + 0.05, z], children=[
            author_stage.box("Base", [0, 0.0, 0], [1.2, 0.08, 0.32], (0.15, 0.15, 0.17)),
            author_stage.box("Red", [-0.3, 0.11, 0], [0.6, 0.18, 0.32], (1.0, 0.12, 0.1)),
            author_stage.box("Blue", [0.3, 0.11, 0], [0.6, 0.18, 0.32], (0.15, 0.4, 1.0))])
        _write(resources, "Prefabs/Showcase/PaintJobs/" + pid, {"template": author_stage.obj(
            pid + "PatrolCar", children=parts + [bar])})


# ------------------------------------------------------------------------------------------- the scene

def scene(scenes_dir):
    ids = Ids()
    canvas, canvas_comp, managers, showcase, turntable, target = (ids.new() for _ in range(6))
    boot_ids = {k: ids.new() for k in ("save", "audio", "coreui", "corecanvas")}
    garage = obj("Garage", [
        comp("ZBGameplay::SimpleBank"),
        comp("ZBGameplay::ResourcesManager"),
        comp("ZBGameplay::UpgradeManager"),
        comp("ZBGameplay::CosmeticManager", {"m_subKey": "PatrolCar",
                                             "m_cosmetics": ["Progression/PaintJobs/" + p[0] for p in PAINTS],
                                             "m_defaultCosmetic": "Progression/PaintJobs/Classic"}),
        comp("ZBGameplay::ExperienceManager", {"m_saveBetweenBoots": True}),
        comp("ZBGameplay::Experience", {"m_xpData": "Progression/ShowcaseLevels", "m_accumulativeXP": True}),
        comp("ZBGameplay::ScoreManager"),
        comp("ProgressRewardManager", {"m_rewardIncreasePerLevel": 25.0}),
    ], active=False, oid=managers)
    driver = obj("Showcase", [
        comp("ProgressionShowcase", {
            "m_rootCanvas": ref(canvas_comp), "m_firstScreen": "Prefabs/Screens/ProgressionShowcaseScreen",
            "m_upgrades": [{"name": u["key"], "data": "Progression/Upgrades/" + u["key"],
                            "offlineEarnings": bool(u.get("offline"))} for u in UPGRADES],
            "m_resources": ["Donuts"], "m_starterMoney": 150, "m_starterResource": 5,
            "m_turntable": ref(turntable)}),
        comp("ZBUserInterface::AudioAutoButton")], active=False, oid=showcase)
    mesh = lambda name, pos, scale, colour, m="Box": {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "engine::MeshRenderer", "fields": {"m_color": colour, "m_mesh": m}}]}
    objects = [
        {"name": "Main Camera", "position": [0, 4, -10], "components": [
            {"type": "engine::Camera", "fields": {"m_fieldOfView": 45, "m_clearColor": [0.10, 0.16, 0.34, 1]}},
            {"type": "engine::CameraBrain"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "engine::DirectionalLight"}]},
        mesh("Floor", [0, -0.05, 0], [60, 1, 60], [0.20, 0.25, 0.42, 1], "Plane"),
        mesh("BackWall", [0, 4, 9], [40, 10, 0.5], [0.11, 0.19, 0.48, 1]),
        mesh("WallStripe", [0, 1.2, 8.7], [40, 0.35, 0.2], [0.12, 0.37, 1.0, 1]),
        mesh("Turntable", [0, 0.02, 0], [7.5, 0.08, 7.5], [0.80, 0.84, 0.90, 1], "Cylinder"),
        mesh("TurntableRim", [0, 0.0, 0], [7.9, 0.06, 7.9], [0.12, 0.37, 1.0, 1], "Cylinder"),
        {"name": "Spinner", "id": turntable, "position": [0, 0.06, 0], "components": [
            {"type": "engine::Animator", "fields": {"m_controller": "Animations/Showcase/CarSpin"}}]},
        {"name": "Cameras", "children": [
            {"name": "GarageCamera", "position": [7.5, 5.5, -10.0], "components": [
                {"type": "engine::VirtualCamera", "fields": {"m_priority": 10, "m_lookAt": ref(target),
                                                             "m_fieldOfView": 60}}]},
            {"name": "CameraTarget", "id": target, "position": [0, -4.3, 0]}]},
        {"name": "Canvas", "id": canvas, "components": [
            {"type": "engine::RectTransform"},
            {"type": "engine::Canvas", "id": canvas_comp, "fields": {"m_sortingOrder": 0}},
            {"type": "engine::CanvasScaler", "fields": {"m_referenceResolution": [1080, 1920]}}]},
        garage,
        driver,
        {"name": "Bootstrap", "components": [{"type": "ZBCore::Bootstrap", "fields": {
            "m_coreUIInterface": ref(boot_ids["coreui"]), "m_saveDataInterface": ref(boot_ids["save"]),
            "m_audioInterface": ref(boot_ids["audio"]),
            "m_sceneExecutionOrder": [ref(managers), ref(showcase)]}}], "children": [
            {"name": "SaveDataInterface", "components": [{"type": "ProjectSaveDataInterface",
                                                          "id": boot_ids["save"]}]},
            {"name": "AudioInterface", "components": [{"type": "ZBAudio::AudioInterface", "id": boot_ids["audio"],
                                                       "fields": {"m_audioMixer": "Audio/Mixer", "m_allSnapshot": "All",
                                                                  "m_noneSnapshot": "None", "m_musicSnapshot": "Music",
                                                                  "m_sfxSnapshot": "SFX",
                                                                  "m_audioSoundList": "Audio/SoundList"}}]},
            {"name": "CoreUIInterface", "components": [{"type": "ZBCore::Interface::CoreUIInterface",
                                                        "id": boot_ids["coreui"], "fields": {
                                                            "m_prefabInfoPopUp": "Prefabs/Popups/PopUpInfo",
                                                            "m_canvas": ref(boot_ids["corecanvas"])}}]},
            {"name": "CoreCanvas", "components": [
                {"type": "engine::RectTransform"},
                {"type": "engine::Canvas", "id": boot_ids["corecanvas"], "fields": {"m_sortingOrder": 100}},
                {"type": "engine::CanvasScaler", "fields": {"m_referenceResolution": [1080, 1920]}}]}]},
    ]
    os.makedirs(scenes_dir, exist_ok=True)
    with open(os.path.join(scenes_dir, "ProgressionShowcase.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def write_all(resources):
    offline_earnings_popup(resources)
    cosmetic_unlock_popup(resources)
    progress_reward_popup(resources)
    garage_screen(resources)
    animations(resources)
    records(resources)
    paint_job_models(resources)
    scene(os.path.join(resources, "..", "scenes"))

#!/usr/bin/env python3
"""Writes the developer debug menu's templates and its default debugger settings as JSON content:

    python3 content/tools/gen_screens/gen_debug_menu.py [CONTENT_RESOURCES_DIR]

Prefabs/DebugMenu/ZorbelDebugMenu  the menu: its canvas (above every screen and pop-up), the round menu
                                   button, the container card with its header (page arrows, close) and
                                   the frame-time read-out, and the page container
Prefabs/DebugMenu/DebugPage        the page: title, an elastic scroll view with a grid, and the template
                                   elements (button, toggle, text line, text block, input field)
DebuggerSettings/DebuggerSettings  every system of the core log, switched on

The menu works on a 540 x 960 canvas, so that the pages' small texts (14 units) read like the game's
fine print. Object names are part of the interface: tests and input scripts click
"ZorbelDebugMenu/Container/NextPageButton" and the like.
"""

import os
import sys

from ui_kit import *  # noqa: F401,F403  (palette and builders)

RESOURCES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")

SYSTEMS = ("SERVER OS_MESSAGES HTTP_REQUEST HTTP_RESPONSE SERVER_OBJECT SERVER_CACHE ANALYTICS UA_ANALYTICS AUDIO "
           "SCREEN_MANAGER POPUP_MANAGER DRAG_AND_DROP QUEST UIIMAGE_PICKER CAMERA_FEED CORE WEB_IMAGE "
           "FACEBOOK_HELPER MARKET ADS GDPR TEXT_MANAGER UPGRADES_SERVER APPS_FLYER DEBUG_UTILS MENU_MEDIATOR "
           "NOTIFICATIONS SAVE_DATA EVERYPLAY CROSS_PROMOTION GAME_SETTINGS MUTATION_HISTORY SPECIAL_OFFER XPSYSTEM "
           "ECONOMY THEME_MANAGER NETWORK_MANAGER SUBSCRIPTIONS PLAYER HAPTICS FORCE_AB_TEST CLIENT_AB ENGINE_TUNING "
           "ATTRIBUTION RATING ANALYTICS_V2").split()
assert len(SYSTEMS) == 46

PANEL_TINT = "#EEF1F6FF"  # the page's well, a touch darker than the card
SORTING_ORDER = 30000     # above the screens (0), pop-ups (100) and transitions (300)


def write(path, data):
    write_template(RESOURCES, path, data)


def icon_button(ids, name, icon, target, method, rect_comp, face=POLICE_BLUE, size=30):
    face_id = ids.new()
    return obj(name, [rect_comp, image("#00000000", raycast=True),
                      comp("engine::Button", {"m_targetGraphic": ref(face_id),
                                              "m_onClick": [{"target": ref(target), "method": method}]})],
               [obj("Face", [fill_parent(4), image(face, radius=18, cid=face_id)],
                    [obj("Icon", [rect(size=(size, size)), image(PAPER, "Sprites/Icons/" + icon)])])])


def menu():
    ids = Ids()
    menu_id, root = ids.new(), ids.new()
    container, pages, visual, visual_image, visual_text, fps = (ids.new() for _ in range(6))

    # A tab at the left edge, a little above the middle: clear of the game's bars and tool buttons.
    menu_button = obj("MenuButton", [rect((0, 0.5), (0, 0.5), (0, 0.5), (-16, 150), (62, 60)),
                                     image("#14307AE6", radius=22, raycast=True, cid=visual_image,
                                           m_outlineWidth=3, m_outlineColor="#FFFFFFCC"),
                                     comp("engine::Button", {"m_onClick": [{"target": ref(menu_id),
                                                                             "method": "OnTogglePressed"}]})], [
        obj("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (8, 6), (28, 28)), image(PAPER, "Sprites/Icons/Bug")]),
        obj("Label", [rect((0, 0), (1, 0), (0.5, 0), (8, 5), (-16, 14)),
                      text("<b>DEBUG</b>", 9, PAPER, cid=visual_text)]),
    ], oid=visual)

    header = obj("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 64)), image(POLICE_NAVY, radius=20)], [
        # The card's rounded corners show at the top only: the header's lower corners are squared off.
        obj("Square", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 22)), image(POLICE_NAVY)]),
    ])
    prev_button = icon_button(ids, "PrevPageButton", "ChevronLeft", menu_id, "OnPrevPagePressed",
                              rect((0, 1), (0, 1), (0, 1), (8, -8), (48, 48)))
    next_button = icon_button(ids, "NextPageButton", "ChevronRight", menu_id, "OnNextPagePressed",
                              rect((1, 1), (1, 1), (1, 1), (-8, -8), (48, 48)))
    footer = obj("Footer", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 36))], [
        obj("FPSTitle", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-32, 0)),
                         text("0.0 ms (0 fps)", 13, MUTED, "MiddleLeft", cid=fps)]),
        obj("Hint", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-32, 0)), text("F1 opens and closes", 12, MUTED)]),
        icon_button(ids, "CloseButton", "Close", menu_id, "OnTogglePressed",
                    rect((1, 0.5), (1, 0.5), (1, 0.5), (-8, 0), (32, 32)), face=SIREN_RED, size=16),
    ])
    card = obj("Container", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -8), (-24, -136)),
                             image("#00000000", raycast=True)], [
        obj("Shadow", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -4), (4, 4)), image("#1C1C2840", radius=24)]),
        obj("Background", [fill_parent(), image(CARD, radius=20)]),
        header,
        obj("Pages", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 18), (0, -36))], oid=pages),
        footer,
        prev_button,
        next_button,
    ], oid=container)

    root_obj = obj("ZorbelDebugMenu", [
        comp("engine::RectTransform"),
        comp("engine::Canvas", {"m_sortingOrder": SORTING_ORDER}),
        comp("engine::CanvasScaler", {"m_referenceResolution": [540, 960]}),
        comp("ZBDebug::DebugMenu::ZorbelDebugMenu", {
            "m_menuContainer": ref(container), "m_pageContainerTransform": ref(pages),
            "m_menuButtonImage": ref(visual_image), "m_menuButtonText": ref(visual_text),
            "m_menuButtonVisual": ref(visual), "m_prefabDebugPage": "Prefabs/DebugMenu/DebugPage",
            "m_fpsText": ref(fps)}, menu_id),
        comp("ZBDebug::DebugMenu::DebugPageCreator"),
    ], [card, menu_button], oid=root)
    write("Prefabs/DebugMenu/ZorbelDebugMenu", {"template": root_obj})


def element_text(cid, size=14, align="MiddleCenter", best_fit=True, color=INK):
    extra = {"m_resizeTextForBestFit": True, "m_resizeTextMinSize": 8, "m_resizeTextMaxSize": size} if best_fit else {}
    return text("", size, color, align, cid=cid, **extra)


def page():
    ids = Ids()
    scroll, viewport, content = ids.new(), ids.new(), ids.new()

    b_button, b_image, b_text, b = ids.new(), ids.new(), ids.new(), ids.new()
    button = obj("DebugButton", [rect(size=(227, 40)),
                                 image(PAPER, radius=12, raycast=True, cid=b_image, m_outlineWidth=2,
                                       m_outlineColor="#C9CFDBFF"),
                                 comp("engine::Button", {"m_targetGraphic": ref(b_image)}, b_button),
                                 comp("ZBDebug::DebugMenu::ZorbelDebugButton",
                                      {"m_button": ref(b_button), "m_image": ref(b_image), "m_text": ref(b_text)}, b)],
                 [obj("Text", [fill_parent(8), element_text(b_text, 15)])])

    t_button, t_image, t_text, t = ids.new(), ids.new(), ids.new(), ids.new()
    toggle = obj("DebugToggle", [rect(size=(227, 40)),
                                 image(GOOD_GREEN, radius=12, raycast=True, cid=t_image, m_outlineWidth=2,
                                       m_outlineColor="#1C1C2833"),
                                 comp("engine::Button", {"m_targetGraphic": ref(t_image)}, t_button),
                                 comp("ZBDebug::DebugMenu::ZorbelDebugToggle",
                                      {"m_button": ref(t_button), "m_image": ref(t_image), "m_text": ref(t_text)}, t)],
                 [obj("Text", [fill_parent(8), element_text(t_text, 13)])])

    l_text = ids.new()
    line = obj("DebugText", [rect(size=(227, 40)), text("", 14, INK, cid=l_text),
                             comp("ZBDebug::DebugMenu::ZorbelDebugText", {"m_text": ref(l_text)})])

    g_text = ids.new()
    block = obj("DebugTextGameObject", [rect(size=(227, 40))], [
        obj("Text", [fill_parent(6), text("", 14, INK, cid=g_text)])] + [],)
    block["components"].append(comp("ZBDebug::DebugMenu::ZorbelDebugGameObjectText", {"m_text": ref(g_text)}))

    f_field, f_image, f_text, f_placeholder = ids.new(), ids.new(), ids.new(), ids.new()
    field = obj("DebugInputField", [rect(size=(227, 40)),
                                    image(PAPER, radius=10, raycast=True, cid=f_image, m_outlineWidth=2,
                                          m_outlineColor=POLICE_BLUE),
                                    comp("engine::InputField", {"m_targetGraphic": ref(f_image),
                                                                "m_textComponent": ref(f_text),
                                                                "m_placeholder": ref(f_placeholder),
                                                                "m_caretColor": POLICE_NAVY,
                                                                "m_caretWidth": 2}, f_field),
                                    comp("ZBDebug::DebugMenu::ZorbelDebugInputField", {"m_inputField": ref(f_field)})], [
        obj("Placeholder", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-24, 0)),
                            text("Type and press Return", 14, "#9AA1ADFF", "MiddleLeft", cid=f_placeholder)]),
        obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-24, 0)),
                     text("", 15, INK, "MiddleLeft", cid=f_text, m_horizontalOverflow="Overflow")]),
    ])

    grid = obj("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                           comp("engine::GridLayoutGroup", {"m_cellSize": [464, 40], "m_spacing": [10, 8],
                                                            "m_padding": {"left": 8, "right": 8, "top": 10,
                                                                          "bottom": 10},
                                                            "m_childAlignment": "UpperCenter"}),
                           comp("engine::ContentSizeFitter", {"m_verticalFit": "PreferredSize"})],
               [button, toggle, line, block, field], oid=content)
    view = obj("ScrollView", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -34), (-24, -80)),
                              image(PANEL_TINT, radius=16, raycast=True),
                              comp("engine::ScrollRect", {"m_content": ref(content), "m_viewport": ref(viewport),
                                                          "m_vertical": True, "m_horizontal": False,
                                                          "m_movementType": "Elastic", "m_elasticity": 0.1}, scroll)],
               [obj("Viewport", [fill_parent(4)], [grid], oid=viewport)])
    root = obj("DebugPage", [fill_parent()], [
        obj("TitleTextObject", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-140, 64)),
                                text("", 22, PAPER, cid=ids.new(), m_fontStyle="Bold")]),
        view,
    ])
    write("Prefabs/DebugMenu/DebugPage", {"template": root})


def debugger_settings():
    write("DebuggerSettings/DebuggerSettings", {
        "type": "ZBCore::DebuggerSettings",
        "fields": {"m_settings": [{"system": s, "enabled": True} for s in SYSTEMS]}})


if __name__ == "__main__":
    menu()
    page()
    debugger_settings()

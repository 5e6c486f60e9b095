#!/usr/bin/env python3
"""The layer checker on small trees made here: what it accepts and what it names."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), "..", "check_layers.py")
REAL_LAYERS = os.path.join(os.path.dirname(__file__), "..", "..", "LAYERS")


def make_tree(root, layers, files):
    with open(os.path.join(root, "LAYERS"), "w", encoding="utf-8") as listing:
        listing.write("# lowest first\n" + "\n".join(layers) + "\n")
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as source:
            source.write(text)


def run_checker(root):
    result = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    LAYERS = ["platform", "framework/base/core", "framework/base/xml", "dante: platform", "sim:"]

    def check(self, files):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, self.LAYERS, files)
            return run_checker(root)

    def test_includes_from_the_same_and_lower_layers_pass(self):
        code, said = self.check({
            "platform/File.h": "",
            "framework/base/core/a/A.h": '#include "platform/File.h"\n',
            "framework/base/core/b/B.cpp": '#include "base/core/a/A.h"\n#include <vector>\n',
            "framework/base/xml/X.cpp": '#include "base/core/a/A.h"\n#include "X.h"\n',
            "framework/base/xml/X.h": "",
            "dante/D.cpp": '#include "platform/File.h"\n',
        })
        self.assertEqual((code, said), (0, ""))

    def test_an_upward_include_is_named_with_its_line(self):
        code, said = self.check({
            "framework/base/core/A.h": "",
            "framework/base/xml/X.h": "",
            "framework/base/core/tests/ATest.cpp": '#include "base/core/A.h"\n\n#include "base/xml/X.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("framework/base/core/tests/ATest.cpp:3: includes framework/base/xml/X.h", said)

    def test_a_restricted_layer_may_not_use_a_lower_layer_it_does_not_name(self):
        code, said = self.check({
            "framework/base/core/A.h": "",
            "dante/D.cpp": '#include "base/core/A.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("dante/D.cpp:1:", said)

    def test_a_layer_of_its_own_may_use_no_other(self):
        code, said = self.check({
            "platform/File.h": "",
            "sim/unit/Unit.cpp": '#include "sim/common/Frame.h"\n#include "platform/File.h"\n',
            "sim/common/Frame.h": "",
        })
        self.assertEqual(code, 1)
        self.assertIn("sim/unit/Unit.cpp:2: includes platform/File.h", said)
        self.assertEqual(said.count("\n"), 1)

    def test_a_star_entry_allows_a_folder_and_every_layer_inside_it(self):
        self.LAYERS = ["platform", "framework/ui/skins/model", "framework/ui/skins/tests", "framework/ui/skinsx",
                       "extension: platform framework/ui/skins/*"]
        code, said = self.check({
            "platform/File.h": "",
            "framework/ui/skins/model/Element.h": "",
            "framework/ui/skins/tests/Rig.h": "",
            "framework/ui/skinsx/Other.h": "",
            "extension/Page.cpp": '#include "ui/skins/model/Element.h"\n#include "ui/skins/tests/Rig.h"\n'
                                  '#include "ui/skinsx/Other.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("extension/Page.cpp:3: includes framework/ui/skinsx/Other.h", said)
        self.assertEqual(said.count("\n"), 1, said)

    def test_a_star_line_makes_each_folder_inside_a_layer_apart_from_its_siblings(self):
        self.LAYERS = ["platform", "framework/base/core", "extension/pages/*: framework/base/core",
                       "extension/module"]
        code, said = self.check({
            "platform/File.h": "",
            "framework/base/core/A.h": "",
            "extension/pages/cues/Cues.cpp": '#include "base/core/A.h"\n',
            "extension/pages/cues/tests/CuesTest.cpp": '#include "extension/pages/cues/Cues.cpp"\n',
            "extension/pages/edit/Edit.cpp": '#include "extension/pages/cues/Cues.cpp"\n#include "platform/File.h"\n',
            "extension/module/Pages.cpp": '#include "extension/pages/edit/Edit.cpp"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("extension/pages/edit/Edit.cpp:1: includes extension/pages/cues/Cues.cpp", said)
        self.assertIn("extension/pages/edit/Edit.cpp:2: includes platform/File.h", said)
        self.assertEqual(said.count("\n"), 2, said)

    def test_a_group_and_a_folder_s_rooms_in_braces_stand_for_their_entries(self):
        self.LAYERS = ["platform", "framework/base/core", "framework/base/xml", "framework/base/network",
                       "@base: platform framework/base/{core,xml}", "@more: @base extension/model",
                       "extension/model: @base", "extension/panel: @more"]
        code, said = self.check({
            "platform/File.h": "",
            "framework/base/core/A.h": "",
            "framework/base/xml/X.h": "",
            "framework/base/network/N.h": "",
            "extension/model/Model.h": '#include "base/core/A.h"\n#include "base/xml/X.h"\n#include "base/network/N.h"\n',
            "extension/panel/Page.cpp": '#include "platform/File.h"\n#include "extension/model/Model.h"\n'
                                        '#include "base/network/N.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("extension/model/Model.h:3: includes framework/base/network/N.h", said)
        self.assertIn("extension/panel/Page.cpp:3: includes framework/base/network/N.h", said)
        self.assertEqual(said.count("\n"), 2, said)

    def test_a_file_entry_allows_that_file_alone_of_its_folder(self):
        self.LAYERS = ["platform", "extension/rfb", "sim/masterunit: extension/rfb/Encoder.h"]
        code, said = self.check({
            "platform/File.h": "",
            "extension/rfb/Encoder.h": "",
            "extension/rfb/Server.h": "",
            "sim/masterunit/Relay.cpp": '#include "extension/rfb/Encoder.h"\n#include "extension/rfb/Server.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("sim/masterunit/Relay.cpp:2: includes extension/rfb/Server.h", said)
        self.assertEqual(said.count("\n"), 1, said)

    def test_a_file_line_fences_that_file_off_from_the_rest_of_its_folder(self):
        self.LAYERS = ["platform", "extension/pages/*: platform",
                       "extension/pages/room/Page.h: platform extension/pages/room",
                       "extension/pages/room/Page.cpp: platform extension/pages/room extension/pages/room/Page.h",
                       "extension/module"]
        code, said = self.check({
            "platform/File.h": "",
            "extension/pages/room/ITabOwner.h": "",
            "extension/pages/room/Page.h": '#include "extension/pages/room/ITabOwner.h"\n',
            "extension/pages/room/Page.cpp": '#include "extension/pages/room/Page.h"\n#include "platform/File.h"\n',
            "extension/pages/room/Tab.cpp": '#include "extension/pages/room/ITabOwner.h"\n'
                                            '#include "extension/pages/room/Page.h"\n',
            "extension/module/Pages.cpp": '#include "extension/pages/room/Page.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("extension/pages/room/Tab.cpp:2: includes extension/pages/room/Page.h", said)
        self.assertEqual(said.count("\n"), 1, said)

    def test_a_group_used_before_it_is_named_is_refused(self):
        self.LAYERS = ["platform", "extension: @base", "@base: platform"]
        code, said = self.check({"platform/File.h": ""})
        self.assertNotEqual(code, 0)

    def test_a_folder_missing_from_the_order_is_named(self):
        code, said = self.check({"framework/ui/views/View.cpp": ""})
        self.assertEqual(code, 1)
        self.assertIn("framework/ui/views/View.cpp: in no layer of LAYERS", said)


class RealLayersTest(unittest.TestCase):
    """The repository's own LAYERS over a small tree of panel pages."""

    def test_a_page_uses_the_panel_base_and_widgets_but_not_the_network_or_another_family(self):
        with open(REAL_LAYERS, encoding="utf-8") as listing:
            layers = listing.read().splitlines()
        files = {
            "extension/net/UnitLink.h": "",
            "extension/panel/widgets/PanelText.h": "",
            "extension/panel/base/TouchPanelView.h": '#include "extension/panel/widgets/PanelText.h"\n',
            "extension/panel/pages/channel/ChannelView.h": '#include "extension/panel/base/TouchPanelView.h"\n',
            "extension/panel/pages/cues/CuesView.cpp":
                '#include "extension/panel/base/TouchPanelView.h"\n#include "extension/panel/widgets/PanelText.h"\n',
            "extension/panel/pages/transport/TransportView.cpp":
                '#include "extension/panel/base/TouchPanelView.h"\n#include "extension/net/UnitLink.h"\n',
            "extension/panel/pages/edit/EditView.cpp": '#include "extension/panel/pages/channel/ChannelView.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, layers, files)
            code, said = run_checker(root)
        self.assertEqual(code, 1)
        self.assertIn("extension/panel/pages/transport/TransportView.cpp:2: includes extension/net/UnitLink.h", said)
        self.assertIn("extension/panel/pages/edit/EditView.cpp:1: includes extension/panel/pages/channel/ChannelView.h",
                      said)
        self.assertEqual(said.count("\n"), 2, said)

    def test_the_fenced_files_refuse_their_regressions(self):
        """A tab that includes its page's header, and a file of the skins' element base other
        than the two that may, or an element class other than their four, are named; the
        files that may include them pass."""
        with open(REAL_LAYERS, encoding="utf-8") as listing:
            layers = listing.read().splitlines()
        model = "framework/ui/skins/model/"
        elements = "framework/ui/skins/elements/"
        pages = "extension/panel/pages/"
        owned = {"channel": ("ChannelView", "ChannelEQView", "IChannelTabOwner"),
                 "controlroom": ("ControlRoomView", "ControlRoomInsertView", "IControlRoomTabOwner"),
                 "tracklist": ("TrackListView", "TrackListOverviewView", "ITrackListTabOwner")}
        files = {
            elements + "styles/UIFontElement.h": "",
            elements + "resources/UIPropertyElement.h": "",
            elements + "structure/UIVariantElement.h": "",
            elements + "document/UIDefineElement.h": "",
            model + "UIElement.h": "",
            model + "UIElement.cpp": "".join(f'#include "ui/skins/{name}"\n' for name in (
                "model/UIElement.h", "elements/styles/UIFontElement.h", "elements/resources/UIPropertyElement.h",
                "elements/structure/UIVariantElement.h")),
            model + "UILayoutExpression.cpp":
                '#include "ui/skins/model/UIElement.h"\n#include "ui/skins/elements/document/UIDefineElement.h"\n',
            model + "UIElementKinds.cpp":
                '#include "ui/skins/model/UIElement.h"\n#include "ui/skins/elements/structure/UIVariantElement.h"\n',
            "extension/module/PanelPages.cpp": "",
        }
        for room, (page, tab, owner) in owned.items():
            folder = pages + room + "/"
            files[folder + owner + ".h"] = ""
            files[folder + page + ".h"] = f'#include "{folder}{owner}.h"\n'
            files[folder + page + ".cpp"] = f'#include "{folder}{page}.h"\n#include "{folder}{tab}.h"\n'
            files[folder + tab + ".h"] = f'#include "{folder}{owner}.h"\n'
            files[folder + tab + ".cpp"] = f'#include "{folder}{tab}.h"\n#include "{folder}{page}.h"\n'
            files["extension/module/PanelPages.cpp"] += f'#include "{folder}{page}.h"\n'
        files[model + "UIElement.cpp"] += '#include "ui/skins/elements/document/UIDefineElement.h"\n'
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, layers, files)
            code, said = run_checker(root)
        self.assertEqual(code, 1)
        for room, (page, tab, _) in owned.items():
            self.assertIn(f"{pages}{room}/{tab}.cpp:2: includes {pages}{room}/{page}.h", said)
        self.assertIn(f"{model}UIElementKinds.cpp:2: includes {elements}structure/UIVariantElement.h", said)
        self.assertIn(f"{model}UIElement.cpp:5: includes {elements}document/UIDefineElement.h", said)
        self.assertEqual(said.count("\n"), 5, said)

    def test_the_encoders_reach_neither_the_server_nor_the_views_and_the_relay_only_the_encoders(self):
        """An encoder that includes the offscreen window or a view header, quoted or in angle
        brackets from the tree's root, is named, and so is the simulated relay including the
        server; the server and the relay include the encoders."""
        with open(REAL_LAYERS, encoding="utf-8") as listing:
            layers = listing.read().splitlines()
        encoders = "extension/rfb/encoders/"
        files = {
            "framework/base/core/object/Types.h": "",
            "framework/ui/views/View.h": "",
            "extension/rfb/OffscreenWindow.h": '#include "ui/views/View.h"\n',
            "extension/rfb/Server.h": f'#include "{encoders}RawEncoder.h"\n',
            encoders + "PixelFormat.h": '#include "base/core/object/Types.h"\n',
            encoders + "RawEncoder.h": '#include "extension/rfb/encoders/PixelFormat.h"\n',
            encoders + "RawEncoder.cpp": '#include "extension/rfb/encoders/RawEncoder.h"\n'
                                         '#include "extension/rfb/OffscreenWindow.h"\n#include "ui/views/View.h"\n'
                                         '#include <extension/rfb/Server.h>\n#include <vector>\n',
            "sim/masterunit/Relay.cpp": f'#include "{encoders}RawEncoder.h"\n#include "extension/rfb/Server.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, layers, files)
            code, said = run_checker(root)
        self.assertEqual(code, 1)
        self.assertIn(f"{encoders}RawEncoder.cpp:2: includes extension/rfb/OffscreenWindow.h", said)
        self.assertIn(f"{encoders}RawEncoder.cpp:3: includes framework/ui/views/View.h", said)
        self.assertIn(f"{encoders}RawEncoder.cpp:4: includes extension/rfb/Server.h", said)
        self.assertIn("sim/masterunit/Relay.cpp:2: includes extension/rfb/Server.h", said)
        self.assertEqual(said.count("\n"), 4, said)

    def test_a_list_file_s_includes_are_checked(self):
        """The kinds table is a ".def" file that sources include; an include written into it
        from a higher layer is named."""
        with open(REAL_LAYERS, encoding="utf-8") as listing:
            layers = listing.read().splitlines()
        model = "framework/ui/skins/model/"
        files = {
            "framework/ui/views/View.h": "",
            "extension/panel/base/TouchPanelView.h": "",
            model + "UIElementKinds.def": '#include "ui/views/View.h"\n#include "extension/panel/base/TouchPanelView.h"\n',
            model + "UIElementKinds.cpp": '#include "ui/skins/model/UIElementKinds.def"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, layers, files)
            code, said = run_checker(root)
        self.assertEqual(code, 1)
        self.assertIn(f"{model}UIElementKinds.def:2: includes extension/panel/base/TouchPanelView.h", said)
        self.assertEqual(said.count("\n"), 1, said)


if __name__ == "__main__":
    unittest.main()

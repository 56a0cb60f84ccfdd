/*
 * Holds the fixed table of picture contracts and looks a contract up by file name. Each row gives,
 * in order, the file, the folder, the frame width and height, the frame count, the columns per
 * row, the hidden frames, the sprite flag and the role. SheetWidth and SheetHeight derive sheet
 * sizes from these fields: the UFO row (144 x 90, 18 frames, 6 columns) needs an 864 x 270 sheet.
 */
#include "assets/generator/contract.h"

#include "game/state/codes.h"

namespace kelvane::assets {

// The table is built on the first call and lives for the rest of the program, so FindContract can
// hand out pointers into it.
const std::vector<PictureContract>& PictureContracts() {
  // Short aliases for the two folders keep the table rows compact.
  constexpr Folder P = Folder::Pic, W = Folder::Window;
  // Several counts come from game/state/codes.h. The children's sheet has kStripFrames columns and
  // kStripCount rows. For the shadow and the head point, the hidden frame is the last one, so
  // frames is one past it. Every window-folder picture is a single frame and none is a sprite; the
  // three scrolling backgrounds are not sprites either.
  static const std::vector<PictureContract> contracts = {
      // Landscape and scenery.
      {"BGhiru22.gif", P, 2700, 556, 1, 1, {}, false, "day background (scrolls)"},
      {"BGyuu23.gif", P, 2700, 556, 1, 1, {}, false, "evening background (scrolls)"},
      {"BGyoru23.gif", P, 2700, 556, 1, 1, {}, false, "night background (scrolls)"},
      {"Mainpic54.gif", P, 2688, 462, 1, 1, {}, true, "landscape: every surface to stand on"},
      {"Mainline.gif", P, 2688, 462, 1, 1, {}, true, "ground lines: ledges, edges and walls"},
      {"cloud3.gif", P, 1500, 63, 1, 1, {}, true, "cloud strip"},
      // The river shows frame 0 only; its second frame makes the sheet as wide as the shadow's
      // frames, which a scaled shadow's test reads in the water's top rows.
      {"river12.gif", P, 321, 198, 2, 2, {}, true, "river"},
      {"riverflows36.gif", P, 109, 100, 8, 8, {}, true, "river current"},
      {"sea14.gif", P, 731, 134, 1, 1, {}, true, "sea"},
      {"seawave23.gif", P, 405, 61, 16, 4, {}, true, "sea wave"},
      {"fall14.gif", P, 137, 200, 8, 8, {}, true, "waterfall"},
      {"ike14.gif", P, 164, 29, 8, 4, {}, true, "pond"},
      {"goal5.gif", P, 60, 66, 8, 8, {}, true, "castle"},
      {"Apple7.gif", P, 20, 22, 8, 8, {}, true, "apple: whole, eaten, core"},
      // Children and what belongs to them.
      {"boy256ks.gif",
       P,
       45,
       73,
       kStripCount * kStripFrames,
       kStripFrames,
       {},
       true,
       "children: 18 strips of 16 frames"},
      {"shadow22.gif",
       P,
       25,
       10,
       kShadowHidden + 1,
       kShadowHidden + 1,
       {kShadowHidden},
       true,
       "shadow; frame 16 hidden"},
      {"Shadowcap.gif",
       P,
       3,
       3,
       kHeadPointHidden + 1,
       kHeadPointHidden + 1,
       {kHeadPointHidden},
       true,
       "head point; frame 1 hidden"},
      {"boyDeath10.gif", P, 144, 180, 10, 5, {}, true, "death animation"},
      // Tools.
      {"hasigo.gif",
       P,
       120,
       148,
       4,
       4,
       {},
       true,
       "ladders: rising right, rising left, the same used up"},
      {"heri.gif", P, 200, 100, 9, 3, {}, true, "helicopter"},
      {"rope7_256.gif", P, 16, 315, 4, 4, {}, true, "rope"},
      {"flag2-13E8.gif", P, 120, 131, 9, 9, {}, true, "gathering flag"},
      {"UFO6.gif", P, 144, 90, 18, 6, {17}, true, "UFO: cruise 0..7, beam 8..15, 17 hidden"},
      // Tool bar and pointer.
      {"ButtonL7.gif", P, 53, 53, 4, 4, {}, true, "tool buttons"},
      {"jumpshoes.gif", P, 53, 53, 6, 6, {}, true, "jump shoes"},
      {"hand_ICON3.gif", P, 32, 32, 6, 6, {}, true, "helping-hand icon"},
      {"ButtonM14.gif", P, 53, 53, 10, 10, {}, true, "all-together pad; 1..4 arrow masks"},
      {"ButtonS5.gif", P, 106, 53, 5, 5, {}, true, "scroll buttons"},
      {"hand_help3.gif", P, 3, 3, 1, 1, {}, true, "pointer hot spot"},
      // Opening and overlay.
      {"TitleA.gif", P, 342, 44, 8, 2, {}, true, "title A"},
      {"TitleB2.gif", P, 596, 175, 1, 1, {}, true, "title B"},
      {"BGtoumei2.gif", P, 672, 550, 1, 1, {}, true, "full-stage overlay"},
      // The window's own pictures.
      {"pointer_grip_left.gif", W, 32, 32, 1, 1, {}, false, "pointer: gripping after a left press"},
      {"pointer_open_left.gif", W, 32, 32, 1, 1, {}, false, "pointer: open hand, left (start-up)"},
      {"pointer_grip_right.gif",
       W,
       32,
       32,
       1,
       1,
       {},
       false,
       "pointer: gripping after a right press"},
      {"pointer_open_right.gif", W, 32, 32, 1, 1, {}, false, "pointer: open hand, right"},
      {"pointer_heli.gif", W, 36, 36, 1, 1, {}, false, "pointer: a helicopter held"},
      {"lamp_green_on.gif", W, 32, 32, 1, 1, {}, false, "green lamp, lit"},
      {"lamp_green_off.gif", W, 32, 32, 1, 1, {}, false, "green lamp, unlit"},
      {"lamp_yellow_on.gif", W, 32, 32, 1, 1, {}, false, "yellow lamp, lit"},
      {"lamp_yellow_off.gif", W, 32, 32, 1, 1, {}, false, "yellow lamp, unlit"},
      {"lamp_red_on.gif", W, 32, 32, 1, 1, {}, false, "red lamp, lit"},
      {"lamp_red_off.gif", W, 32, 32, 1, 1, {}, false, "red lamp, unlit"},
      {"title.gif", W, 345, 47, 1, 1, {}, false, "title picture of the panel"},
      {"splash.gif", W, 480, 320, 1, 1, {}, false, "splash picture"},
  };
  return contracts;
}

// A linear search; the first row whose name matches exactly wins, and nullptr means no row has
// that name.
const PictureContract* FindContract(const std::string& file) {
  for (const PictureContract& c : PictureContracts())
    if (c.file == file) return &c;
  return nullptr;
}

}  // namespace kelvane::assets

// The sprites fixed to the stage rather than the landscape: the pointer's hot spot, the pictures
// over the tool buttons, the pad and scroll buttons, the veil, the cloud and the opening titles.
// Each is a sprite, a place and a frame.
#pragma once

#include "game/state/tool_bar.h"
#include "game/state/types.h"

namespace kelvane {

struct ScreenSprites {
  Integer sprPointer = 0, pointerX = 0, pointerY = 0, pointerFrame = 0;
  Integer sprShoesBtn = 0, shoesBtnX = toolbar::kShoesButton.x, shoesBtnY = toolbar::kShoesButton.y,
          shoesBtnFrame = 2;
  Integer sprHandIcon = 0, handIconX = toolbar::kHandIcon.x, handIconY = toolbar::kHandIcon.y,
          handIconFrame = 0;
  Integer sprScrollBtn = 0, scrollBtnX = toolbar::kScrollButtons.x,
          scrollBtnY = toolbar::kScrollButtons.y, scrollBtnFrame = 0;
  Integer sprPad = 0, padX = toolbar::kPad.x, padY = toolbar::kPad.y, padFrame = 0;
  Integer sprVeil = 0, veilX = 0, veilY = 0, veilFrame = 0;
  Integer sprCloud = 0;
  Integer sprTitleA = 0, titleAX = 300, titleAY = 140, titleAFrame = 0, titleAScale = 0;
  Integer sprTitleB = 0, titleBX = 40, titleBY = 560, titleBFrame = 0;

  template <class Visit>
  void VisitNumbers(Visit&& visit) {
    visit("sprPointer", sprPointer);
    visit("pointerX", pointerX);
    visit("pointerY", pointerY);
    visit("pointerFrame", pointerFrame);
    visit("sprShoesBtn", sprShoesBtn);
    visit("shoesBtnX", shoesBtnX);
    visit("shoesBtnY", shoesBtnY);
    visit("shoesBtnFrame", shoesBtnFrame);
    visit("sprHandIcon", sprHandIcon);
    visit("handIconX", handIconX);
    visit("handIconY", handIconY);
    visit("handIconFrame", handIconFrame);
    visit("sprScrollBtn", sprScrollBtn);
    visit("scrollBtnX", scrollBtnX);
    visit("scrollBtnY", scrollBtnY);
    visit("scrollBtnFrame", scrollBtnFrame);
    visit("sprPad", sprPad);
    visit("padX", padX);
    visit("padY", padY);
    visit("padFrame", padFrame);
    visit("sprVeil", sprVeil);
    visit("veilX", veilX);
    visit("veilY", veilY);
    visit("veilFrame", veilFrame);
    visit("sprCloud", sprCloud);
    visit("sprTitleA", sprTitleA);
    visit("titleAX", titleAX);
    visit("titleAY", titleAY);
    visit("titleAFrame", titleAFrame);
    visit("titleAScale", titleAScale);
    visit("sprTitleB", sprTitleB);
    visit("titleBX", titleBX);
    visit("titleBY", titleBY);
    visit("titleBFrame", titleBFrame);
  }
};

}  // namespace kelvane

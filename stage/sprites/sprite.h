// CSprite: an image cut into a grid of equal frames, with a position, a frame number and a scale.
// Frames run left to right, then top to bottom; frame -1 (or any invalid frame) draws nothing.
// The pixel value of the image's top-left pixel is transparent.
#pragma once

#include <string>

#include "stage/image/dib.h"

namespace zarvel {

class OpaqueSpans;
class UserDialogs;

class CSprite : public CDIB {
 public:
  CSprite() = default;
  ~CSprite() override = default;

  // Loads the image and cuts it into frames. 0 when the image cannot be loaded (nothing else
  // changes). The frame size must be positive.
  int LoadFrames(const std::string& name, int width, int height, UserDialogs* dialogs);
  // Makes this sprite a clone of source: the same image and frame grid, its own position.
  void CloneFrom(CSprite& source, int x, int y);
  // Reads the transparent value again from the image's top-left pixel.
  void ReadTransparentIndex();

  bool FrameValid(int f) const { return f >= 0 && f < frameCount; }
  // Top-left image pixel of frame f.
  void FrameOrigin(int f, int& sx, int& sy) const;
  // Draws the current frame at (x, y) at the sprite's scale, skipping transparent pixels.
  void DrawTo(CDIB& stage);
  // Copies frame f 1:1 with transparency into target at (px, py) and makes it the current frame;
  // a negative frame pastes nothing.
  void PasteTo(CDIB& target, int px, int py, int f);
  // Size of the frame as drawn at the current scale.
  int ScaledWidth() const;
  int ScaledHeight() const;
  // The image's opaque spans for the transparent value, worked out once and kept until the
  // pixels change; nullptr without a transparent value or memory.
  const OpaqueSpans* KeySpans() const;

  int x = 0;  // stage position where it is drawn next
  int y = 0;
  int oldX = 0;  // stage position where it was drawn last
  int oldY = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  int frame = -1;
  int scale = 100;                 // percent of the frame size
  CSprite* cloneSource = nullptr;  // the sprite whose image this one shares
  int frameCount = 0;
  int transparentIndex = 0;
  // Size last drawn at (oldX, oldY), when a scale above 100 made it larger than the frame.
  int oldWidth = 0;
  int oldHeight = 0;
};

}  // namespace zarvel

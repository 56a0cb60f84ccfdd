// The stage: a background image (fixed or scrolling), an ordered list of sprites drawn over it,
// and an 8-bit stage buffer into which each frame is composed before it is painted. Sprites are
// named by their 1-based position in the list: 1 is drawn first and lies lowest.
//
// Methods report failure through their result (false, or index 0) and never throw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stage/image/dib.h"
#include "stage/image/palette.h"
#include "stage/image/rect.h"
#include "stage/sprites/sprite.h"
#include "stage/sprites/stage_site.h"

namespace zarvel {

class PaintTarget;

using DirtyRect = Rect;

class Stage {
 public:
  // Neither is owned; without a site the stage has no dialogs and no window, without a timer it
  // starts no frame timer.
  explicit Stage(StageSite* site = nullptr, FrameTimer* timer = nullptr);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Properties.
  bool GetAutoSize() const { return m_autoSize; }
  void SetAutoSize(bool value);
  int16_t GetWidth() const { return m_width; }
  void SetWidth(int16_t value);
  int16_t GetHeight() const { return m_height; }
  void SetHeight(int16_t value);
  int16_t GetFps() const { return m_fps; }
  // Above 50 is stored as 50, 0 stops the frame timer, a negative value is kept and ignored.
  void SetFps(int16_t value);

  // Sprites.
  int16_t CreateSprite(const std::string& picName, int16_t width, int16_t height);
  int16_t CloneSprite(int16_t src, int16_t x, int16_t y);
  bool MoveSprite(int16_t index, int16_t x, int16_t y, int16_t frame);
  bool PasteSprite(int16_t index, int16_t x, int16_t y, int16_t frame);
  bool ScaleSprite(int16_t index, int16_t percent);
  bool ZOrderSprite(int16_t index, int16_t zorder);
  bool DeleteSprite(int16_t index);
  int16_t GetSpriteTotal() const;

  // Composition and backgrounds.
  bool UpdateStage();
  bool DrawFullStage();
  bool MoveBackground(int16_t x, int16_t y);
  // A fixed background, or a scrolling one seen through a width x height view (0 takes the
  // picture's size). False when the picture cannot be loaded or gives no stage.
  bool LoadBackground(const std::string& bgName, bool keepSprites);
  bool LoadScrollingBackground(const std::string& bgName, bool keepSprites, int16_t width,
                               int16_t height);

  // Paints the control from the stage buffer: the whole buffer after DrawFullStage or on a
  // scrolling background, else the dirty rectangles; white before any background.
  void Paint(PaintTarget& target, const Rect& bounds, const Rect& invalid);
  // The control's window is gone: no background counts as loaded and the frame timer stops.
  void WindowDestroyed();

  // Read access for hit tests, hosts and tests.
  CSprite* Sprite(int index) const;  // the lookup by index: index <= 1 gives the first sprite
  const std::vector<std::unique_ptr<CSprite>>& Sprites() const { return m_sprites; }
  const CDIB* StageBuffer() const { return m_stage.get(); }
  const CDIB* Background() const { return m_background.get(); }
  bool BackgroundLoaded() const { return m_backgroundLoaded; }
  bool Scrolling() const { return m_scrolling; }
  int BackgroundOffsetX() const { return m_bgOffsetX; }
  int BackgroundOffsetY() const { return m_bgOffsetY; }
  const std::vector<DirtyRect>& DirtyRects() const { return m_dirtyList; }
  bool FullRedrawPending() const { return m_fullRedraw; }
  uint32_t TimerId() const { return m_timerId; }
  const Palette& StagePalette() const { return m_palette; }
  StageSite& Site() const { return *m_site; }

  // Pending dirty rectangles beyond which the next paint shows the whole buffer instead.
  static constexpr size_t kMaxDirtyRects = 4096;

 private:
  void AddDirty(const Rect& rect);
  void StartFrameTimer();
  void StopFrameTimer();
  void Erase(const CSprite& sprite);
  bool PaletteDisplay() const { return m_displayBits == 8; }
  // Indices are 16-bit: a sprite beyond the largest one could not be named.
  bool ListFull() const { return m_sprites.size() >= static_cast<size_t>(INT16_MAX); }

  StageSite* m_site;
  FrameTimer* m_timer;

  bool m_autoSize = true;
  int16_t m_width = 400;
  int16_t m_height = 300;
  int16_t m_fps = 50;
  std::vector<std::unique_ptr<CSprite>> m_sprites;
  bool m_backgroundLoaded = false;
  std::unique_ptr<CDIB> m_stage;
  std::unique_ptr<CDIB> m_background;
  Palette m_palette;
  std::vector<DirtyRect> m_dirtyList;
  uint32_t m_timerId = 0;
  int m_displayBits = 0;
  bool m_fullRedraw = true;
  int m_bgOffsetX = 0;
  int m_bgOffsetY = 0;
  bool m_scrolling = false;
};

}  // namespace zarvel

#include "stage/sprites/stage.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "stage/image/paint_target.h"

namespace zarvel {

namespace {

// The site of a stage that has no control around it: no dialogs, no window, a true-colour display.
StageSite& NoSite() {
  static StageSite site;
  return site;
}

constexpr int kMaxFps = 50;

}  // namespace

Stage::Stage(StageSite* site, FrameTimer* timer)
    : m_site(site ? site : &NoSite()), m_timer(timer) {}

Stage::~Stage() {
  // The stage buffer and the background go first, then the sprites from the first to the last
  // (clones release nothing of the images they share), then the dirty rectangles.
  m_stage.reset();
  m_background.reset();
  for (auto& sprite : m_sprites)
    sprite.reset();
  m_sprites.clear();
  m_dirtyList.clear();
}

// ---- properties ----

void Stage::SetAutoSize(bool value) {
  m_autoSize = value;
  m_site->SetModifiedFlag();
}

void Stage::SetWidth(int16_t value) {
  m_width = value;
  m_site->ResizeControl(m_width, m_height);
  m_site->SetModifiedFlag();
}

void Stage::SetHeight(int16_t value) {
  m_height = value;
  m_site->ResizeControl(m_width, m_height);
  m_site->SetModifiedFlag();
}

void Stage::SetFps(int16_t value) {
  m_fps = value;
  if (m_fps < 0) return;
  if (m_fps > kMaxFps) m_fps = kMaxFps;
  StopFrameTimer();
  if (m_fps == 0) return;
  StartFrameTimer();
  m_site->SetModifiedFlag();
}

void Stage::StartFrameTimer() {
  if (m_timer && m_fps > 0) m_timerId = m_timer->StartTimer(1000 / m_fps);
}

void Stage::StopFrameTimer() {
  if (m_timerId != 0 && m_timer) m_timer->StopTimer(m_timerId);
  m_timerId = 0;
}

void Stage::WindowDestroyed() {
  m_backgroundLoaded = false;
  StopFrameTimer();
}

// ---- sprites ----

CSprite* Stage::Sprite(int index) const {
  if (m_sprites.empty() || index > static_cast<int>(m_sprites.size())) return nullptr;
  return m_sprites[index <= 1 ? 0 : index - 1].get();
}

int16_t Stage::GetSpriteTotal() const {
  return static_cast<int16_t>(m_sprites.size());
}

int16_t Stage::CreateSprite(const std::string& picName, int16_t width, int16_t height) {
  if (!m_backgroundLoaded) {
    m_site->ShowMessage("You must load a background first");
    return 0;
  }
  // A frame needs a size: without one no frame could be cut from the image.
  if (width <= 0 || height <= 0 || ListFull()) return 0;
  CSprite* sprite;
  try {
    m_sprites.push_back(std::make_unique<CSprite>());
    sprite = m_sprites.back().get();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // A sprite whose picture cannot be loaded stays in the list without frames: it keeps its index
  // so that the host's later indices stay what it expects.
  if (!sprite->LoadFrames(picName, width, height, m_site)) return 0;
  if (PaletteDisplay()) sprite->MapToPalette(&m_palette);
  sprite->ReadTransparentIndex();
  return GetSpriteTotal();
}

int16_t Stage::CloneSprite(int16_t src, int16_t x, int16_t y) {
  CSprite* source = Sprite(src);
  if (!source || ListFull()) return 0;
  try {
    auto clone = std::make_unique<CSprite>();
    clone->CloneFrom(*source, x, y);
    m_sprites.push_back(std::move(clone));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return GetSpriteTotal();
}

bool Stage::MoveSprite(int16_t index, int16_t x, int16_t y, int16_t frame) {
  CSprite* sprite = Sprite(index);
  if (!sprite) return false;
  sprite->x = x;
  sprite->y = y;
  sprite->frame = frame;
  return true;
}

bool Stage::ScaleSprite(int16_t index, int16_t percent) {
  CSprite* sprite = Sprite(index);
  if (!sprite || percent < 0) return false;
  sprite->scale = percent;
  return true;
}

bool Stage::ZOrderSprite(int16_t index, int16_t zorder) {
  if (m_sprites.empty() || index <= 0 || zorder <= 0) return false;
  if (index == zorder) return true;
  const int n = static_cast<int>(m_sprites.size());
  if (n < 2 || index > n || zorder > n) return false;
  // Take the sprite out, then put it at position zorder of the shortened list; with two sprites
  // this trades their places.
  auto sprite = std::move(m_sprites[index - 1]);
  m_sprites.erase(m_sprites.begin() + (index - 1));
  m_sprites.insert(m_sprites.begin() + (zorder - 1), std::move(sprite));
  return true;
}

bool Stage::DeleteSprite(int16_t index) {
  // Indices below 1 name no position in the list; deleting "the first sprite" for them would
  // remove a sprite the host never asked for.
  if (index < 1) return false;
  CSprite* sprite = Sprite(index);
  if (!sprite) return false;
  for (const auto& other : m_sprites)
    if (other->cloneSource == sprite) return false;
  std::unique_ptr<CSprite> owned = std::move(m_sprites[index - 1]);
  m_sprites.erase(m_sprites.begin() + (index - 1));
  // The erased rectangle is painted with the next paint; the window is not invalidated.
  Erase(*owned);
  return true;
}

bool Stage::PasteSprite(int16_t index, int16_t x, int16_t y, int16_t frame) {
  if (!m_backgroundLoaded) return false;
  CSprite* sprite = Sprite(index);
  if (!sprite || frame >= sprite->frameCount) return false;
  const Rect rect{x, y, sprite->frameWidth, sprite->frameHeight};
  if (sprite->Bits()) {
    sprite->PasteTo(*m_background, x, y, frame);
    AddDirty(rect);
  }
  // Until the next composition the stage shows the new background there, without sprites.
  m_background->CopyTo(*m_stage, x, y, rect.width, rect.height, x, y, -1);
  return true;
}

// ---- composition ----

void Stage::AddDirty(const Rect& rect) {
  // Without paints (no window) the list would only grow; a full repaint covers every rectangle.
  if (m_dirtyList.size() >= kMaxDirtyRects) {
    m_dirtyList.clear();
    m_fullRedraw = true;
  }
  try {
    m_dirtyList.push_back(rect);
  } catch (const std::bad_alloc&) {
    // Not recorded: a later paint that covers it repaints it.
  }
}

void Stage::Erase(const CSprite& sprite) {
  if (!m_stage || !m_background) return;
  // A sprite drawn above 100 % covered more than its frame rectangle.
  const Rect rect{sprite.oldX, sprite.oldY, std::max(sprite.frameWidth, sprite.oldWidth),
                  std::max(sprite.frameHeight, sprite.oldHeight)};
  m_background->CopyTo(*m_stage, rect.x, rect.y, rect.width, rect.height, rect.x, rect.y, -1);
  AddDirty(rect);
}

bool Stage::UpdateStage() {
  if (!m_backgroundLoaded) return false;
  if (m_scrolling) {
    m_background->CopyTo(*m_stage, 0, 0, m_width, m_height, m_bgOffsetX, m_bgOffsetY, -1);
  } else {
    // Every sprite is erased before any is drawn, so no erase wipes another sprite's new image.
    for (const auto& sprite : m_sprites)
      if (sprite->Bits()) Erase(*sprite);
  }
  for (const auto& sprite : m_sprites) {
    if (!sprite->Bits()) continue;
    sprite->DrawTo(*m_stage);
    const int w = std::max(sprite->frameWidth, sprite->ScaledWidth());
    const int h = std::max(sprite->frameHeight, sprite->ScaledHeight());
    AddDirty({sprite->x, sprite->y, w, h});
    sprite->oldX = sprite->x;
    sprite->oldY = sprite->y;
    sprite->oldWidth = w;
    sprite->oldHeight = h;
  }
  m_site->InvalidateControl();
  return true;
}

bool Stage::DrawFullStage() {
  m_fullRedraw = true;
  m_site->InvalidateControl();
  return true;
}

bool Stage::MoveBackground(int16_t x, int16_t y) {
  if (!m_scrolling || !m_background) return false;
  // An offset of 0 or less, or one that would show the image's last column or row, is ignored.
  if (x > 0 && x + m_width < m_background->GetWidth()) m_bgOffsetX = x;
  if (y > 0 && y + m_height < m_background->GetHeight()) m_bgOffsetY = y;
  return true;
}

bool Stage::LoadBackground(const std::string& bgName, bool keepSprites) {
  return LoadScrollingBackground(bgName, keepSprites, 0, 0);
}

bool Stage::LoadScrollingBackground(const std::string& bgName, bool keepSprites, int16_t width,
                                    int16_t height) {
  m_displayBits = m_site->DisplayBits();
  if (!m_background) m_background = std::make_unique<CDIB>();
  if (!m_background->Load(bgName, m_site)) return false;
  // A stage size is a 16-bit property: a picture too large for one cannot give it.
  const int newWidth = width ? width : m_background->GetWidth();
  const int newHeight = height ? height : m_background->GetHeight();
  if (newWidth > INT16_MAX || newHeight > INT16_MAX) return false;
  m_width = static_cast<int16_t>(newWidth);
  m_height = static_cast<int16_t>(newHeight);
  m_bgOffsetX = m_bgOffsetY = 0;
  m_scrolling = width != 0 || height != 0;
  if (m_autoSize || width != 0) m_site->ResizeControl(m_width, m_height);

  if (PaletteDisplay()) {
    PaletteDevice* screen = m_site->Screen();
    if (!CreateFromDIB(*m_background, m_palette) || !screen || !MakeIdentity(m_palette, *screen))
      return false;
    m_background->MapToPalette(&m_palette);
  }

  if (!m_stage) {
    auto stage = std::make_unique<CDIB>();
    if (!stage->Create(m_width, m_height, 8)) return false;
    m_stage = std::move(stage);
  }
  const int colors = m_background->NumColors();
  std::copy_n(m_background->ColorTable(), colors * 4, m_stage->ColorTable());
  m_background->CopyTo(*m_stage, 0, 0, m_width, m_height, 0, 0, -1);

  if (keepSprites) {
    if (PaletteDisplay()) {
      // Clones share their source's image: each image is re-indexed once.
      std::unordered_set<const uint8_t*> done;
      for (const auto& sprite : m_sprites) {
        if (done.insert(sprite->Header()).second) sprite->MapToPalette(&m_palette);
        sprite->ReadTransparentIndex();
      }
    }
  } else {
    m_sprites.clear();
  }
  m_backgroundLoaded = true;
  if (m_timerId == 0 && m_fps > 0) StartFrameTimer();
  return true;
}

// ---- painting ----

void Stage::Paint(PaintTarget& target, const Rect& bounds, const Rect& invalid) {
  if (!invalid.empty()) AddDirty(invalid);
  target.SelectAndRealize(m_palette.empty() ? nullptr : &m_palette);
  if (!m_backgroundLoaded || !m_stage) {
    target.FillRect(bounds, 255, 255, 255);
    return;
  }
  if (m_fullRedraw || m_scrolling) {
    m_stage->Paint(target, 0, 0);
    m_fullRedraw = false;
  } else {
    for (const Rect& r : m_dirtyList)
      m_stage->PaintRect(target, r.x, r.y, r.width, r.height);
  }
  m_dirtyList.clear();
}

}  // namespace zarvel

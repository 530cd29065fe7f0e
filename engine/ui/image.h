// Image: a Graphic that fills its rectangle with a shape drawn in code.
//
// Shapes: Rect (solid), RoundedRect (cornerRadius in canvas units), Circle
// (the largest circle in the rectangle), Texture (a renderer texture, e.g. a
// render target's colour), and a few icons drawn in the centred square of the
// rectangle: Coin, Arrow (pointing right; turn the object to aim it), and the
// font's Star, Heart, Hand, Check, Cross and Play symbols. outline > 0 draws
// RoundedRect and Circle as a ring that wide. fillAmount shows only the left
// part of the image (a horizontal fill, exact for unturned elements).
// Colours multiply the icon's own palette (white keeps the coin gold).
//
//     auto& bar = obj.addComponent<eng::Image>();
//     bar.shape = eng::ImageShape::RoundedRect;
//     bar.cornerRadius = 30;
//     bar.setColor({0.2f, 0.8f, 0.4f, 1});
//     bar.setFillAmount(0.25f);
#pragma once

#include "engine/core/handles.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"

namespace eng {

class Font;

enum class ImageShape : unsigned char {
  Rect, RoundedRect, Circle, Texture,
  Coin, Arrow, Star, Heart, Hand, Check, Cross, Play,
};

class Image : public Graphic {
 public:
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 0.0f;
  float outline = 0.0f;
  TextureId texture;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; not-a-number counts as 0.
  void setFillAmount(float amount);

  void populate(UiPainter& painter) const override;

 private:
  void drawShape(UiPainter& painter) const;
  void drawSymbol(UiPainter& painter, UiRect square) const;

  float fillAmount_ = 1.0f;
  // The symbol's letter from the last font it was drawn with.
  mutable const Font* symbolFont_ = nullptr;
  mutable ImageShape symbolShape_ = ImageShape::Rect;
  mutable bool symbolFound_ = false;
  mutable UiQuad symbol_;
};

}  // namespace eng

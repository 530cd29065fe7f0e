/*
 * Lays the catalog's models out in a grid before one distant camera, and draws their labels as a
 * flat layer on top. The constructor builds each model at the origin, stages it, measures what is
 * visible as the camera will see it, then scales and moves its cell to fit. drawLabels repeats the
 * same column and row arithmetic in pixels, so labels_ must keep the order of the entries and both
 * places must change together.
 */
#include "game/content/models/gallery_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/ui/font.h"
#include "game/content/models/catalog.h"
#include "game/content/models/model_instance.h"
#include "game/core/names.h"

namespace models {

namespace {

constexpr float kCellSize = 2.0f;       // world width of a cell
constexpr float kFill = 0.84f;          // share of the cell a model may fill
constexpr float kPitch = 16.0f;         // the camera looks down this much
// So far away the lens is very narrow and the view almost parallel, so models at the grid's edges
// are seen from nearly the same angle as those in the middle.
constexpr float kDistance = 400.0f;

// The corners of every visible mesh's box under `root`, in world space.
std::vector<eng::vec3> meshCorners(eng::Object& root) {
  std::vector<eng::vec3> corners;
  forEachPart(root, [&](eng::Object& o) {
    const MeshSource* source = o.getComponent<MeshSource>();
    // Hidden parts, such as the faces not shown, are skipped so they cannot make the model look
    // bigger than it is.
    if (!source || !o.activeInHierarchy() || source->mesh()->empty()) return;
    const eng::Bounds b = source->mesh()->bounds();
    const eng::mat4& m = o.transform().localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the counter picks min or max on one axis: corner 5 is binary 101, so max x,
      // min y, max z.
      const eng::vec3 c{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
      corners.push_back(eng::vec3(m * eng::vec4(c, 1.0f)));
    }
  });
  return corners;
}

}  // namespace

GallerySet::GallerySet(eng::Scene& scene, const std::vector<CatalogEntry>& entries, GalleryLayout layout)
    : layout_(layout) {
  // At least one column, since the count is divided by below and in drawLabels.
  layout_.columns = std::max(layout_.columns, 1);
  const int columns = layout_.columns;
  // Rounds up: 13 entries in 5 columns give 17 / 5 = 3 rows. An empty catalog still gets one row.
  rows_ = std::max(1, static_cast<int>((entries.size() + columns - 1) / columns));
  const float cellHeight = kCellSize * static_cast<float>(layout_.cellHeight) / static_cast<float>(layout_.cellWidth);
  const float labelShare = static_cast<float>(layout_.labelHeight) / static_cast<float>(layout_.cellHeight);

  const eng::quat view = eng::euler(kPitch, 0, 0);
  const eng::vec3 right = view * eng::vec3(1, 0, 0), up = view * eng::vec3(0, 1, 0), forward = view * eng::vec3(0, 0, 1);

  eng::Object& camera = scene.create(std::string(objectName::MainCamera));
  camera.setTag("MainCamera");
  auto& cam = camera.addComponent<eng::Camera>();
  const float gridHeight = cellHeight * static_cast<float>(rows_);
  // The angle that makes the grid's height just fill the picture: for a grid 10 high, 2 * atan(5 /
  // 400) is about 1.4 degrees.
  cam.fieldOfView = 2.0f * std::atan(gridHeight * 0.5f / kDistance) * eng::kRad2Deg;
  cam.nearClipPlane = kDistance - 30.0f;  // a tight depth range keeps small details from fighting
  cam.farClipPlane = kDistance + 30.0f;
  camera.transform().setLocalPose(-forward * kDistance, view);

  eng::Object& sun = scene.create("Sun");
  sun.addComponent<eng::DirectionalLight>().intensity = 0.7f;
  sun.transform().setLocalRotation(eng::euler(48, 35, 0));

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CatalogEntry& e = entries[i];
    const Model model = e.build();
    // Cells fill from the left and from the top row down, centred on the origin: with three
    // columns, the first column's centre is 2 units left of the middle.
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // The model's area is the cell above its label.
    const eng::vec3 centre = right * ((static_cast<float>(col) - (columns - 1) * 0.5f) * kCellSize) +
                             up * (((rows_ - 1) * 0.5f - static_cast<float>(row)) * cellHeight + cellHeight * labelShare * 0.5f);
    const float areaHeight = cellHeight * (1.0f - labelShare);

    // Build and stage the model at the origin first, then measure what shows.
    eng::Object& cell = scene.create("Cell " + e.label);
    eng::Object& root = addModel(cell, model);
    // Staging must come before measuring, as it may pose parts or change which are shown.
    if (e.prepare) e.prepare(root);
    const std::vector<eng::vec3> corners = meshCorners(root);

    const eng::quat yaw = eng::euler(0, e.viewYaw, 0);
    eng::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    eng::vec3 boxLo(lo.x), boxHi(hi.x);
    for (const eng::vec3& c : corners) {
      // The cell has no turn yet, so the yaw it will get is applied here by hand. boxLo and boxHi
      // stay unturned, in the cell's own frame, for the shadow.
      const eng::vec3 p = yaw * c;
      lo = glm::min(lo, eng::vec2(glm::dot(p, right), glm::dot(p, up)));
      hi = glm::max(hi, eng::vec2(glm::dot(p, right), glm::dot(p, up)));
      boxLo = glm::min(boxLo, c);
      boxHi = glm::max(boxHi, c);
    }
    if (corners.empty()) lo = hi = eng::vec2(0.0f), boxLo = boxHi = eng::vec3(0.0f);
    // The lower limit keeps the divisions below finite for an empty or flat model.
    const eng::vec2 size = glm::max(hi - lo, eng::vec2(1e-3f));
    // The tighter direction decides: a model 4 wide that is limited by its width gets 2 * 0.84 / 4
    // = 0.42.
    const float scale = std::min(kCellSize * kFill / size.x, areaHeight * kFill / size.y);
    const eng::vec2 mid = (lo + hi) * 0.5f * scale;
    cell.transform().setLocalPose(centre - right * mid.x - up * mid.y, yaw);
    cell.transform().setLocalScale(eng::vec3(scale));

    auto& shadow = cell.addComponent<eng::BlobShadow>();
    shadow.radius = 0.5f * std::max(boxHi.x - boxLo.x, boxHi.z - boxLo.z) * scale;
    // Needs the cell's final pose and scale, so it must follow both calls above.
    shadow.groundHeight = cell.transform().transformPoint({0, boxLo.y, 0}).y;
    shadow.fadeHeight = 1e6f;
    labels_.push_back(e.label);
  }
}

void GallerySet::drawLabels(eng::UiDrawList& out, const eng::Font& font) const {
  const eng::TextStyle style{.size = 27,
                             .color = {0.24f, 0.2f, 0.36f, 1},
                             .align = eng::TextAlign::Center,
                             .verticalAlign = eng::TextVerticalAlign::Middle,
                             .wrap = false};
  const auto cellWidth = static_cast<float>(layout_.cellWidth);
  const auto labelHeight = static_cast<float>(layout_.labelHeight);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const int col = static_cast<int>(i) % layout_.columns, row = static_cast<int>(i) / layout_.columns;
    const auto x = static_cast<float>(col * layout_.cellWidth);
    // Here y is the cell's bottom edge, counted upward: at a height of 900 with cells of 300, row
    // 0 starts at 600. The label takes the bottom strip, which the models' centres were shifted up
    // to leave free.
    const auto y = static_cast<float>(height() - (row + 1) * layout_.cellHeight);
    const float textWidth = font.measure(labels_[i], style).x;
    // The plate leaves 14 pixels on either side of the text, but stops 12 short of the cell's
    // width so that neighbours do not touch.
    const float plate = std::min(textWidth + 28.0f, cellWidth - 12.0f);
    out.roundedRect({x + (cellWidth - plate) * 0.5f, y + 6, plate, labelHeight - 10}, 16, {1, 1, 1, 0.85f});
    font.drawText(out, labels_[i], style, {x, y + 6, cellWidth, labelHeight - 10});
  }
}

}  // namespace models

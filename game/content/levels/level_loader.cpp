/*
 * Turns level files into checked LevelData, and a level into a prefab that builds it. loadLevels()
 * takes its paths from levelFiles() and hands each text to parseLevel(), which reads the JSON,
 * checks the level's own fields, fills each piece through parsePiece() and then checks the level
 * as a whole. The first fault ends the work: its message goes into `error`, naming the file and,
 * where known, the piece and field. The whole-level checks rely on pieces that have already
 * passed, so that order must stay.
 */
#include "game/content/levels/level_loader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/file_io.h"
#include "engine/core/object.h"
#include "engine/core/printable.h"
#include "game/content/levels/json_reader.h"

using nlohmann::json;

namespace {

// Short rendering of a bad value for messages, cut on a character boundary.
std::string shown(const json& value) {
  // The replace handler puts a substitute for bytes that are not UTF-8, where the default one
  // would throw while a message is being built.
  std::string s = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() <= 40) return s;
  // 37 bytes plus the three dots make 40. Bytes of the form 10xxxxxx continue a character, so the
  // cut moves back to where that character starts.
  std::size_t cut = 37;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut) + "...";
}

std::string fieldName(const std::string& key) { return "field '" + eng::printable(key) + "'"; }

// Vectors become floats: every number of one stays within the range a
// number field has unless it says otherwise, far inside a float's.
constexpr double kVectorLimit = 1e9;

// Why `v` is not an [x, y, z] a piece can use, or "" when it is.
std::string vectorMisfit(const json& v) {
  // is_number() is tested before get<double>(), which throws on a value of another type such as a
  // string.
  const bool numbers = v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), [](const json& e) {
    return e.is_number() && std::isfinite(e.get<double>());
  });
  if (!numbers) return "wants [x, y, z] numbers, got " + shown(v);
  for (const json& e : v) {
    // The limit itself is allowed: 1e9 passes and -1.5e9 is refused. The message shows the whole
    // vector, not just the component at fault.
    if (std::fabs(e.get<double>()) > kVectorLimit) {
      return "each of x, y and z must be within [" + eng::printableNumber(-kVectorLimit) + ", " +
             eng::printableNumber(kVectorLimit) + "], got " + shown(v);
    }
  }
  return "";
}

// Why `value` does not fit `field`, or "" when it does.
std::string misfit(const FieldSpec& field, const json& value) {
  // A value of the wrong type breaks out to the shared message at the end. One of the right type
  // but outside the range or the choices returns a message of its own.
  switch (field.type) {
    case FieldType::Number: {
      if (!value.is_number() || !std::isfinite(value.get<double>())) break;
      const double v = value.get<double>();
      // Both ends belong to the range: with min 0 and max 10, a 10 fits and 10.5 does not.
      if (v < field.min || v > field.max) {
        return "must be within [" + eng::printableNumber(field.min) + ", " + eng::printableNumber(field.max) +
               "], got " + shown(value);
      }
      return "";
    }
    case FieldType::Bool:
      if (value.is_boolean()) return "";
      break;
    case FieldType::String:
      if (!value.is_string()) break;
      // An empty list of choices means that any string fits.
      if (field.choices.empty() ||
          std::find(field.choices.begin(), field.choices.end(), value.get<std::string>()) != field.choices.end()) {
        return "";
      } else {
        std::string list;
        for (const std::string& c : field.choices) list += (list.empty() ? "" : ", ") + c;
        return "must be one of " + list + ", got " + shown(value);
      }
    case FieldType::Vec3:
      return vectorMisfit(value);
  }
  return "wants " + std::string(fieldTypeName(field.type)) + ", got " + shown(value);
}

// The index counts from 0, as in "pieces[4] (Ground)"; an empty kind leaves the brackets out.
std::string pieceName(const std::string& file, std::size_t index, const std::string& kind) {
  std::string s = file + ": pieces[" + std::to_string(index) + "]";
  if (!kind.empty()) s += " (" + eng::printable(kind) + ")";
  return s;
}

// Where a fault found while reading stands: the piece (with its kind when it
// was read before the fault) and the field, or the level's own field.
std::string placeOf(const std::string& file, const JsonFailure& failure) {
  // A path of "pieces", 4, "width" becomes "pieces[4] (Ground): field 'width'" after the file
  // name. Steps deeper than the third are left out of the message.
  const std::vector<JsonStep>& at = failure.at;
  if (at.empty() || at[0].inArray) return file;
  if (at[0].key != "pieces" || at.size() < 2 || !at[1].inArray) return file + ": " + fieldName(at[0].key);
  std::string kind;
  // The partial document is const here, so operator[] must not be given a missing key. The test
  // above ensures it is there: a path that goes through an array under "pieces" means that array
  // was opened in the document.
  const json& pieces = failure.partial["pieces"];
  // When the fault is in the array element itself, the index equals the size, because that element
  // was not added yet. The kind then stays empty.
  if (at[1].index < pieces.size() && pieces[at[1].index].is_object()) {
    const json& piece = pieces[at[1].index];
    if (const auto it = piece.find("kind"); it != piece.end() && it->is_string()) kind = it->get<std::string>();
  }
  std::string s = pieceName(file, at[1].index, kind);
  if (at.size() >= 3 && !at[2].inArray) s += ": " + fieldName(at[2].key);
  return s;
}

// Fills `out` step by step, so after a false return it may be half filled and must not be used;
// parseLevel() drops the whole level then.
bool parsePiece(const json& item, std::size_t index, const std::string& file, const PieceRegistry& registry,
                LevelPiece& out, std::string& error) {
  if (!item.is_object()) {
    error = pieceName(file, index, "") + ": wants an object with a \"kind\", got " + shown(item);
    return false;
  }
  const auto kindIt = item.find("kind");
  if (kindIt == item.end() || !kindIt->is_string()) {
    error = pieceName(file, index, "") + ": field 'kind': wants the name of a piece kind";
    return false;
  }
  const std::string kindName = kindIt->get<std::string>();
  // The kind has to be settled first, because it decides which fields the piece may have and what
  // they accept.
  const PieceKind* kind = registry.find(kindName);
  if (!kind) {
    error = pieceName(file, index, kindName) + ": field 'kind': unknown kind '" + eng::printable(kindName) + "'";
    return false;
  }
  const std::string where = pieceName(file, index, kindName);
  PieceData& data = out.data;
  data.kind = kindName;
  data.index = static_cast<int>(index);
  // These two belong to pieces of any kind, so they are not looked up among the kind's fields. One
  // that is left out keeps the value PieceData starts with.
  for (const char* key : {"position", "rotation"}) {
    const auto it = item.find(key);
    if (it == item.end()) continue;
    if (std::string why = vectorMisfit(*it); !why.empty()) {
      error = where + ": " + fieldName(key) + ": " + why;
      return false;
    }
    // Safe to index and narrow only after vectorMisfit() has found three numbers within 1e9, far
    // inside a float's range.
    const eng::vec3 v{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    (std::string_view(key) == "position" ? data.position : data.rotation) = v;
  }
  for (const auto& entry : item.items()) {
    const std::string& key = entry.key();
    const json& value = entry.value();
    if (key == "kind" || key == "position" || key == "rotation") continue;
    const auto field = std::find_if(kind->fields.begin(), kind->fields.end(),
                                   [&key](const FieldSpec& f) { return f.name == key; });
    // An unknown key is refused rather than skipped, so a misspelt field is reported instead of
    // quietly giving way to its default.
    if (field == kind->fields.end()) {
      error = where + ": " + fieldName(key) + ": unknown for " + eng::printable(kindName);
      return false;
    }
    if (std::string why = misfit(*field, value); !why.empty()) {
      error = where + ": " + fieldName(key) + ": " + why;
      return false;
    }
  }
  // Goes over the kind's fields, not the piece's, so data.fields ends with an entry for each
  // declared field, given or default. Defaults are taken as they are, without passing misfit().
  for (const FieldSpec& f : kind->fields) {
    const auto it = item.find(f.name);
    data.fields[f.name] = it != item.end() ? *it : f.defaultValue;
  }
  out.build = kind->build;
  return true;
}

bool checkLandmarks(const LevelData& level, std::string& error) {
  int finalPoints = 0, towers = 0, starts = 0;
  for (const LevelPiece& p : level.pieces) {
    if (p.data.kind == "FinalPoint") {
      ++finalPoints;
      // Tested on the stored float, so a positive number too small for one, such as 1e-50, has
      // become 0 and is refused.
      if (!(p.data.position.x > 0.0f)) {
        error = pieceName(level.file, static_cast<std::size_t>(p.data.index), "FinalPoint") +
                ": field 'position': x must be greater than 0 (the track runs along +x from the origin)";
        return false;
      }
    }
    // Each comparison adds 0 or 1 to its count.
    towers += p.data.kind == "FinishTower";
    starts += p.data.kind == "FinishStart";
  }
  const auto need = [&](int count, const char* kind, bool onlyOne) {
    if (count == 0) {
      error = level.file + ": no piece of kind " + kind + " (every level needs one)";
      return false;
    }
    if (onlyOne && count > 1) {
      error = level.file + ": " + std::to_string(count) + " pieces of kind " + kind + " (a level has exactly one)";
      return false;
    }
    return true;
  };
  // && stops at the first failing count, so `error` holds the message for that one. FinishStart
  // may appear more than once.
  return need(finalPoints, "FinalPoint", true) && need(towers, "FinishTower", true) &&
         need(starts, "FinishStart", false);
}

// Pieces of one kind and the level's length, within what a level may hold.
bool checkLimits(const LevelData& level, const PieceRegistry& registry, std::string& error) {
  // The keys are views of the kind strings inside `level`, which must stay unchanged while the map
  // is in use.
  std::map<std::string_view, int> counts;
  double length = 0.0;
  for (const LevelPiece& p : level.pieces) {
    ++counts[p.data.kind];
    // Defaults count too, since parsePiece() has filled them in. Pieces side by side each add
    // their length: ground of 5, then a strip and a pit of 6 each, add 17 while the track grows by
    // 11. A kind's "length" must be a number field, or get<double>() throws.
    if (const auto it = p.data.fields.find("length"); it != p.data.fields.end()) length += it->get<double>();
  }
  for (const auto& [kind, count] : counts) {
    // The result is used without a null check because parsePiece() has already refused kinds the
    // registry does not know.
    const int most = registry.find(kind)->maxCount;
    if (count > most) {
      error = level.file + ": " + std::to_string(count) + " pieces of kind " + std::string(kind) +
              " (a level has at most " + std::to_string(most) + ")";
      return false;
    }
  }
  if (length > kMaxTotalLength) {
    error = level.file + ": its pieces are " + eng::printableNumber(length) +
            " units long added up (a level's lengths add up to at most " + eng::printableNumber(kMaxTotalLength) + ")";
    return false;
  }
  return true;
}

}  // namespace

std::optional<LevelData> parseLevel(std::string_view text, const std::string& givenFile, const PieceRegistry& registry,
                                    std::string& error) {
  // The printable form goes into the messages and into level.file, so the stored name can differ
  // from the path that was given.
  const std::string file = eng::printable(givenFile);
  JsonFailure failure;
  std::optional<json> read = readJson(text, failure);
  if (!read) {
    error = placeOf(file, failure) + ": " + failure.what;
    return std::nullopt;
  }
  const json root = std::move(*read);
  if (!root.is_object()) {
    error = file + ": wants an object with \"pieces\", got " + shown(root);
    return std::nullopt;
  }
  LevelData level;
  level.file = file;
  // "name" may be left out, but a key other than "name" and "pieces" is refused.
  for (const auto& [key, value] : root.items()) {
    if (key == "name") {
      if (!value.is_string()) {
        error = file + ": field 'name': wants a string, got " + shown(value);
        return std::nullopt;
      }
      level.name = value.get<std::string>();
    } else if (key != "pieces") {
      error = file + ": " + fieldName(key) + ": unknown (a level has \"name\" and \"pieces\")";
      return std::nullopt;
    }
  }
  const auto pieces = root.find("pieces");
  if (pieces == root.end() || !pieces->is_array()) {
    error = file + ": field 'pieces': wants an array of pieces";
    return std::nullopt;
  }
  // Checked before the resize, so an oversized array is refused without making room for its
  // pieces.
  if (pieces->size() > kMaxPieces) {
    error = file + ": " + std::to_string(pieces->size()) + " pieces (a level has at most " +
            std::to_string(kMaxPieces) + ")";
    return std::nullopt;
  }
  // Sized up front so that level.pieces[i] is the file's pieces[i], the same index the messages
  // and data.index use.
  level.pieces.resize(pieces->size());
  for (std::size_t i = 0; i < pieces->size(); ++i) {
    if (!parsePiece((*pieces)[i], i, file, registry, level.pieces[i], error)) return std::nullopt;
  }
  if (!checkLandmarks(level, error) || !checkLimits(level, registry, error)) return std::nullopt;
  return level;
}

namespace {

// What stands at `path` when it is neither a level file nor a folder.
std::string notALevelPath(const eng::PathStatus& status) {
  // Asked before the kind, so a loop of links gets its own message whichever kind was reported
  // with it.
  if (status.error == ELOOP) return "a loop of symbolic links, not a level file or folder";
  switch (status.kind) {
    case eng::PathKind::Missing: return "no such level file or folder";
    case eng::PathKind::Unreadable: return std::string("cannot be read: ") + std::strerror(status.error);
    case eng::PathKind::Fifo: return "a FIFO, not a level file or folder";
    case eng::PathKind::Socket: return "a socket, not a level file or folder";
    case eng::PathKind::Device: return "a device, not a level file or folder";
    default: return "not a level file or folder";
  }
}

}  // namespace

// An empty result comes with `error` set. A path to a single file is taken whatever its extension;
// only a folder is narrowed to .json.
std::vector<std::string> levelFiles(const std::string& path, std::string& error) {
  std::vector<std::string> files;
  const eng::PathStatus status = eng::pathStatus(path);
  if (status.kind == eng::PathKind::Folder) {
    std::string why;
    const auto listed = eng::filesIn(path, ".json", why);
    if (!listed) {
      error = eng::printable(path) + ": cannot be read: " + why;
      return files;
    }
    for (const std::string& f : *listed) {
      // A folder or a FIFO can have a name ending in .json too, so only entries that are files are
      // kept.
      if (eng::pathStatus(f).kind == eng::PathKind::File) files.push_back(f);
    }
    if (files.empty()) error = eng::printable(path) + ": no level files (*.json) in this folder";
  } else if (status.kind == eng::PathKind::File) {
    files.push_back(path);
  } else {
    error = eng::printable(path) + ": " + notALevelPath(status);
  }
  return files;
}

bool loadLevels(const std::string& path, const PieceRegistry& registry, std::vector<LevelData>& out,
                std::string& error) {
  const std::vector<std::string> files = levelFiles(path, error);
  if (files.empty()) return false;
  // Levels gather here first, so one bad file leaves `out` as it was. On success they are added
  // after whatever `out` already held.
  std::vector<LevelData> loaded;
  for (const std::string& f : files) {
    const std::optional<std::string> text = eng::readFile(f);
    if (!text) {
      error = eng::printable(f) + ": cannot be read";
      return false;
    }
    auto level = parseLevel(*text, f, registry, error);
    if (!level) return false;
    loaded.push_back(std::move(*level));
  }
  for (LevelData& l : loaded) out.push_back(std::move(l));
  return true;
}

eng::Prefab levelPrefab(LevelData level) {
  // Copies of the prefab share this one level through the pointer. It is const, so building does
  // not change it and the prefab can be called again.
  auto data = std::make_shared<const LevelData>(std::move(level));
  return [data](eng::Scene& scene, eng::Transform* parent) -> eng::Object& {
    eng::Object& root = scene.create("Level", parent);
    // Pieces are built in file order, as children of the new "Level" object.
    for (const LevelPiece& p : data->pieces) p.build(scene, root.transform(), p.data);
    return root;
  };
}

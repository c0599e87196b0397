#pragma once
// The design window's list of what it holds, one object per file loaded: a file's strings, its
// points, a wireframe (its triangle and point files), a drillhole file, the block model; and the
// strings and surfaces made in the window itself (digitised, offset, cut from a wireframe). A user
// shows or hides each, draws it in one colour, or unloads it.
//
// Hiding and colouring change only what the window draws and what a user can pick or snap to: the
// commands of the steps still see, filter and write everything loaded (a step that writes "all the
// strings" writes hidden ones too; unload what must not be written).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/datamine/designwindow/design_window.h"

namespace platform::dm {

// What the list calls a kind: "strings", "points", "wireframe", "drillholes", "block model".
const char* object_kind_name(ObjectKind kind);

struct WindowObject {
  std::string key;  // the object's name in the window's looks, steady while it stays loaded
  ObjectKind kind = ObjectKind::strings;
  std::string name;                 // what the list shows: the file's name, or what made it
  std::vector<std::string> tables;  // the Datamine files it came from (a wireframe has two)
  std::size_t count = 0;            // its strings, points or triangles; 0 for holes and a model
  ObjectLook look;
};

// The objects in load order (strings, points and wireframes), then the drillhole files and the
// model, then what was made in the window. An object whose contents are all gone is not listed.
std::vector<WindowObject> window_objects(const DesignWindow& window);

// The look of each object, found once for drawing a scene: a string by its number, a point by its
// record, a wireframe's triangle by its first point number, a drillhole file or the model by name.
class ObjectLooks {
 public:
  explicit ObjectLooks(const DesignWindow& window);
  const ObjectLook& of_string(std::size_t number) const;
  const ObjectLook& of_point(std::size_t row) const;
  const ObjectLook& of_triangle(double first_pid) const;
  const ObjectLook& of_file(ObjectKind kind, const std::string& name) const;

 private:
  struct Range {
    ObjectKind kind;
    std::size_t id;
    double first, end;
    const ObjectLook* look;
  };
  const ObjectLook& look(const std::string& key) const;

  const DesignWindow& window_;
  std::vector<Range> ranges_;
  const ObjectLook* made_strings_;
};

// The strings and points shown (the filters') that are not hidden: what a user sees and picks.
std::vector<WindowString> visible_strings(const DesignWindow& window);
std::vector<std::size_t> visible_points(const DesignWindow& window);
// Whether a drillhole file or the model is hidden.
bool file_hidden(const DesignWindow& window, ObjectKind kind, const std::string& name);

// The user's operations on an object of the list. Hiding takes its strings out of the selection.
// Unloading is a change of the contents, as a command's: the edits before it can no longer be
// undone. Each does nothing for a key no object has.
void set_object_hidden(DesignWindow& window, const std::string& key, bool hidden);
void set_object_colour(DesignWindow& window, const std::string& key, std::optional<double> colour);
void unload_object(DesignWindow& window, const std::string& key);

}  // namespace platform::dm

#pragma once
// The base of every control on a form: its designer name and index, the properties all controls share
// (twip geometry, visibility, font, colours, tab order, tool tip, container), its event handlers, and
// the two mechanisms every control takes part in: touching a control of an unloaded form loads the
// form, and unloading a form puts every control back to the value it was designed with.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace forms {

class Form;
class ControlArrayBase;

// A colour as the designer stores it: &H00BBGGRR& for a colour of its own, &H800000nn& for the system
// colour number nn (button face, window text, ...); the view turns either into a screen colour.
using Color = std::uint32_t;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kGrey = 0x00808080;
inline constexpr Color kSysWindowBackground = 0x80000005;
inline constexpr Color kSysWindowText = 0x80000008;
inline constexpr Color kSysButtonFace = 0x8000000F;
inline constexpr Color kSysButtonText = 0x80000012;
inline constexpr bool is_system_color(Color c) {
  return (c & 0x80000000u) != 0;
}

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

// A place on a form or in a container, in twips (15 twips make one pixel on the screens the
// windows were designed for).
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};
inline constexpr int kTwipsPerPixel = 15;

// The events a control reports to its form's handlers.
enum class Event { Click, DblClick, Change, GotFocus, LostFocus, PathChange, PatternChange };

// Text alignment of labels and text boxes: vbLeftJustify 0, vbRightJustify 1, vbCenter 2.
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// Docking of bars and picture boxes along a form edge: vbAlignNone 0, Top 1, Bottom 2, Left 3, Right 4.
enum class Align { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

class Control {
 public:
  Control(Form& owner, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  // The designer index in a control array, -1 for a control on its own.
  int index() const { return index_; }
  Form& form() const { return owner_; }
  // "rcb(3)" or "Text1": how messages name the control.
  std::string display_name() const;

  Rect geometry() const;
  int left() const { return geometry().left; }
  int top() const { return geometry().top; }
  int width() const { return geometry().width; }
  int height() const { return geometry().height; }
  void set_geometry(Rect r);
  void move(int left, int top) { set_geometry({left, top, width(), height()}); }
  bool visible() const;
  void set_visible(bool v);
  bool enabled() const;
  void set_enabled(bool v);
  int tab_index() const;
  void set_tab_index(int i);
  Font font() const;
  void set_font(Font f);
  Color fore_color() const;
  void set_fore_color(Color c);
  Color back_color() const;
  void set_back_color(Color c);
  std::string tag() const;
  void set_tag(std::string t);
  // The hint the view shows while the mouse rests on the control; empty for none.
  std::string tool_tip_text() const;
  void set_tool_tip_text(std::string t);

  // The frame, picture box or tabbed control the control sits in (nullptr: the form itself); its
  // geometry is relative to that container. `tab` is the page of a tabbed control.
  Control* container() const { return container_; }
  int container_tab() const { return container_tab_; }
  void set_container(Control& container, int tab = -1);

  // The view moves the focus to the control.
  void set_focus();
  // Handlers: a form wires its event methods here (Command1_Click on Event::Click).
  void on(Event e, std::function<void()> handler);
  // Runs the handler of an event: from the view on a user's action, or from a value that changed.
  void fire(Event e);

  // Design: the form's constructor sets the design values, then the runtime keeps a copy of them.
  virtual void save_design();
  // Unload puts every value back to its design value.
  virtual void restore_design();
  // Called as the form loads, before its load handler: controls that show the machine's state
  // (drive, directory and file lists) take it here.
  virtual void form_loading() {}

 protected:
  // Loads the form when it is not loaded: every property read or write begins with it.
  void touch() const;
  // Tells the view that the control's values changed.
  void changed();
  template <class T>
  const T& read(const T& field) const {
    touch();
    return field;
  }
  // Stores a value and tells the view; true when the value changed.
  template <class T, class V>
  bool assign(T& field, V&& value) {
    touch();
    if (field == value) return false;
    field = std::forward<V>(value);
    changed();
    return true;
  }

 private:
  friend class ControlArrayBase;
  struct Common {
    Rect geometry;
    bool visible = true;
    bool enabled = true;
    int tab_index = 0;
    Font font;
    Color fore_color = kSysButtonText;
    Color back_color = kSysButtonFace;
    std::string tag;
    std::string tool_tip_text;
  };
  Form& owner_;
  std::string name_;
  int index_ = -1;
  ControlArrayBase* array_ = nullptr;
  Control* container_ = nullptr;
  int container_tab_ = -1;
  Common common_, common_design_;
  std::map<Event, std::function<void()>> handlers_;
};

// A control with a state of its own kind (`State`), copied at design and restored at unload.
template <class State>
class StatefulControl : public Control {
 public:
  using Control::Control;
  void save_design() override {
    Control::save_design();
    design_ = s_;
  }
  void restore_design() override {
    Control::restore_design();
    s_ = design_;
  }

 protected:
  State s_;

 private:
  State design_;
};

}  // namespace forms

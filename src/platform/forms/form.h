#pragma once
// A window of the system as a model: its design properties, its controls (the members of the derived
// class, in declaration order) and its life: Load, Show modeless or modal, Hide, Unload, with the
// load and unload events. The derived class sets the design values in its constructor and overrides
// the event methods it handles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class Menu;

enum class Modality { Modeless = 0, Modal = 1 };  // vbModeless, vbModal
enum class BorderStyle {
  None = 0,
  FixedSingle = 1,
  Sizable = 2,
  FixedDialog = 3,
  FixedToolWindow = 4,
  SizableToolWindow = 5
};
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
// Ordinary windows, the background window that holds child windows, and its children.
enum class FormKind { Ordinary, MdiParent, MdiChild };

// Why a form is being unloaded, as its QueryUnload handler is told.
inline constexpr std::int16_t vbFormControlMenu = 0;  // the user closed the window
inline constexpr std::int16_t vbFormCode = 1;         // an Unload statement
inline constexpr std::int16_t vbFormMDIForm = 4;      // its background window is being unloaded

// Key codes a KeyDown handler is told, and the shift state (a sum of the keys held).
inline constexpr std::int16_t vbKeyPageUp = 33;
inline constexpr std::int16_t vbKeyPageDown = 34;
inline constexpr std::int16_t vbKeyEnd = 35;
inline constexpr std::int16_t vbKeyHome = 36;
inline constexpr std::int16_t vbKeyUp = 38;
inline constexpr std::int16_t vbKeyDown = 40;
inline constexpr std::int16_t vbKeyEscape = 27;
inline constexpr std::int16_t vbShiftMask = 1;
inline constexpr std::int16_t vbCtrlMask = 2;
inline constexpr std::int16_t vbAltMask = 4;

// What the designer fixes about the window itself.
struct FormStyle {
  BorderStyle border_style = BorderStyle::Sizable;
  bool control_box = true;
  bool min_button = true;
  bool max_button = true;
  bool show_in_taskbar = true;
  StartUpPosition start_up_position = StartUpPosition::Manual;
  FormKind kind = FormKind::Ordinary;
  // The main window: unloading it first unloads every other open window but the first-opened.
  bool main = false;
  // The form sees every key pressed in it before the control that has the focus (KeyPreview).
  bool key_preview = false;
  bool operator==(const FormStyle&) const = default;
};

class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }

  // Life. show() and hide() load the form first when it is not loaded; a modal show returns when the
  // form has been hidden or unloaded.
  void load();
  void show(Modality modality = Modality::Modeless);
  void hide();
  void unload() { unload_for(vbFormCode); }
  // The user closed the window (its close box).
  void close_by_user() { unload_for(vbFormControlMenu); }
  // Unlike the properties below, these tell the state without loading the form.
  bool loaded() const { return state_ == State::Loaded; }
  bool visible() const { return loaded() && visible_; }
  bool showing_modal() const { return modal_depth_ > 0; }

  // Properties: reading or writing one loads an unloaded form.
  std::string caption() const;
  void set_caption(std::string caption);
  // Position on the screen and size of the client area, in twips.
  Rect geometry() const;
  int left() const { return geometry().left; }
  int top() const { return geometry().top; }
  int width() const { return geometry().width; }
  int height() const { return geometry().height; }
  // The size with the window's frame (title bar, menu bar, borders) around the client area, as the
  // window system counts a window's Width and Height: for arranging windows side by side. The client
  // size while the form has no window.
  int outer_width() const;
  int outer_height() const;
  void move(int left, int top);
  void move(int left, int top, int width, int height);
  WindowState window_state() const;
  void set_window_state(WindowState s);
  Color back_color() const;
  void set_back_color(Color c);
  bool enabled() const;
  void set_enabled(bool e);
  // Kept above every other window (see make_topmost()).
  bool topmost() const;
  void set_topmost(bool t);
  const FormStyle& style() const { return style_; }

  // A key pressed while the form or one of its controls has the focus (the view, or a test, calls
  // it): a loaded form with key_preview hands it to Form_KeyDown first. True when the handler
  // consumed the key (set its code to 0), so the control with the focus must not act on it too.
  bool key_down(std::int16_t key_code, std::int16_t shift);

  // Repaints the window now, while a long step keeps the event loop waiting.
  void refresh();
  // Shows a menu of this form as a popup at the mouse; returns when a choice was made or dismissed.
  void popup_menu(Menu& menu);

  // The controls in declaration order (control array elements in index order at their array's place).
  const std::vector<Control*>& controls() const { return controls_; }
  // A control by designer name and array index (-1 for a control on its own); nullptr when absent.
  Control* control(std::string_view name, int index = -1) const;

  // Runtime bookkeeping (called by the controls and the runtime, not by forms).
  void add_control(Control* c) { controls_.push_back(c); }
  void remove_control(Control* c) { std::erase(controls_, c); }
  void touch();
  void control_changed(Control& c);
  void finish_design();
  // Drops the form at once without its events (End, and a fresh start of the runtime).
  void discard();

 protected:
  // Event methods a form overrides.
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(std::int16_t& /*cancel*/, std::int16_t /*unload_mode*/) {}
  virtual void Form_Unload(std::int16_t& /*cancel*/) {}
  // The window's size changed (by the program or the user), and once after the load.
  virtual void Form_Resize() {}
  // A key the form previews (key_preview); setting the code to 0 consumes it.
  virtual void Form_KeyDown(std::int16_t& /*key_code*/, std::int16_t /*shift*/) {}

  // Design.
  void set_style(const FormStyle& style) { style_ = style; }

 private:
  enum class State { Designing, Unloaded, Loaded };
  struct Properties {
    std::string caption;
    Rect geometry;
    WindowState window_state = WindowState::Normal;
    Color back_color = kSysButtonFace;
    bool enabled = true;
    bool topmost = false;
  };
  const Properties& read() const;
  void unload_for(std::int16_t mode);
  void unload_children(std::int16_t& cancel);
  void unload_others_but_first();
  template <class T, class V>
  void assign(T& field, V&& value);

  std::string name_;
  State state_ = State::Designing;
  bool visible_ = false;
  bool unloading_ = false;
  int modal_depth_ = 0;
  FormStyle style_;
  Properties p_, design_;
  std::vector<Control*> controls_;
};

}  // namespace forms

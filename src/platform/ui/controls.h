// The retained tree of named controls: forms, their controls and their events (no SDL here).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw2d/surface.h"

namespace kz {

// Positions and sizes are kept in pixels; the layouts are often given in twips.
inline constexpr int32_t kTwipsPerPixel = 15;
constexpr int32_t TwipsToPixels(int32_t twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr int32_t PixelsToTwips(int32_t pixels) {
    return pixels * kTwipsPerPixel;
}
// A rectangle given in twips (left, top, width, height), in pixels.
constexpr Rect Twips(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

enum class ControlType {
    Form,
    PictureBox,     // container; Picture, optional AutoSize, border; Present() shows views here
    Image,          // Picture, optionally stretched; no border by default
    Label,          // Caption; Transparent, WordWrap, Alignment, FontSize
    ListBox,        // List, ListIndex, TopIndex; scrolls
    ComboBox,       // Text and a drop-down List; choosing an entry sets Text and fires Click
    CheckBox,       // Caption, Value 0/1
    OptionButton,   // Caption, Value; one per container is on
    CommandButton,  // Caption, BackColor face, optional Picture
    TextBox,        // Text, MaxLength in characters, SelStart, IME text input
    Frame,          // container with a captioned border
    Shape,          // rectangle or oval outline and fill
    Line,           // from (X1, Y1) to (X2, Y2)
    Timer,          // Interval, Enabled; fires only inside DoEvents
};

// Text alignment of labels (and text boxes).
enum class Align { Left = 0, Right = 1, Center = 2 };
// Shapes.
enum class ShapeKind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3 };

// A control array member has an index of 0 or more; a lone control has kNoIndex.
inline constexpr int32_t kNoIndex = -1;

class Control;
class Form;

// The pointer's rest over a control, for its tooltip (tooltip.h).
struct ToolTipRest {
    Control* control = nullptr;  // the control under the pointer
    int32_t x = 0, y = 0;        // where the pointer last moved, in client pixels
    uint64_t since = 0;          // when it last moved
    bool shown = false;          // the tooltip is up
    bool dismissed = false;      // a press took it down: not again until another control
};

// One control. Plain fields are read and written freely (a repaint shows the change); the
// methods are for changes that have behaviour attached (events, grouping, sizes).
class Control {
public:
    Control(ControlType type, std::string name, int32_t index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // ---- identity and tree ----
    const ControlType type;
    const std::string name;
    const int32_t index;  // kNoIndex unless a member of a control array
    std::string Tag;

    Control* parent() const { return parent_; }
    Form* form() const { return form_; }
    // Children in z-order, back to front.
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }

    // Creates a child control (this control is its container). The name and index must be
    // new on the form; throws std::invalid_argument otherwise. Returns the new control.
    Control& Add(ControlType type, std::string name, Rect rect, std::string caption = {},
                 int32_t index = kNoIndex);

    // ---- geometry: pixels relative to the container's inside ----
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    Rect rect() const { return {Left, Top, Width, Height}; }
    // Moves and sizes; fires Resize when the size changed.
    void Move(const Rect& r);
    void MoveTwips(int32_t left, int32_t top, int32_t width, int32_t height);
    int32_t LeftTwips() const { return PixelsToTwips(Left); }
    int32_t TopTwips() const { return PixelsToTwips(Top); }
    int32_t WidthTwips() const { return PixelsToTwips(Width); }
    int32_t HeightTwips() const { return PixelsToTwips(Height); }
    // Width of the border on each side (1 for BorderStyle 1, else 0), and the inside
    // (children's and drawings' origin) in this control's own coordinates.
    int32_t BorderWidth() const { return BorderStyle != 0 ? 1 : 0; }
    Rect ClientRect() const;
    // This control's outer rectangle in the form's client coordinates.
    Rect FormRect() const;
    // True when this control and every container up to (not including) the form are visible.
    bool ShownOnForm() const;

    // ---- common properties ----
    bool Visible = true;
    bool Enabled = true;
    std::string Caption;  // forms (the title), labels, buttons, check/option boxes, frames
    std::string Text;     // text boxes and combo boxes (list boxes: see SelectedText)
    // Shown in a small box near the pointer when it rests over the control (tooltip.h).
    std::string ToolTipText;
    Color ForeColor = 0;
    Color BackColor = Rgb(212, 208, 200);
    // 0 none, 1 a single line; a shape's outline is BorderStyle pixels wide.
    int32_t BorderStyle = 0;
    double FontSize = 9.0;  // points
    bool FontBold = false;
    bool FontUnderline = false;  // labels: a line under the text
    std::shared_ptr<Surface> Picture;
    bool AutoSize = false;  // picture boxes and images: size follows the Picture
    // Sets Picture; with AutoSize the control takes the picture's size (border added).
    void SetPicture(std::shared_ptr<Surface> picture);

    // Labels.
    bool Transparent = false;  // no background: what lies below shows through
    bool WordWrap = false;
    Align Alignment = Align::Left;

    // Images: scale the picture to the control.
    bool Stretch = false;

    // Shapes and lines.
    ShapeKind Shape = ShapeKind::Rectangle;
    Color BorderColor = 0;
    bool Filled = false;  // shapes: FillColor inside the outline
    Color FillColor = 0;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // lines

    // Picture boxes: the last view Present() showed here, drawn over Picture (not kept in
    // Picture, which stays the control's own stored picture).
    std::shared_ptr<Surface> Presented;

    // ---- list and combo boxes ----
    std::vector<std::string> List;
    int32_t ListIndex() const { return list_index_; }
    // Selects an entry (-1: none), keeps it in view, sets a combo's Text; fires Click when
    // the selection changed.
    void SetListIndex(int32_t i);
    void AddItem(std::string entry);
    void RemoveItem(int32_t i);
    void ClearList();
    int32_t ListCount() const { return static_cast<int32_t>(List.size()); }
    std::string SelectedText() const;  // the selected entry, "" when none
    int32_t TopIndex = 0;              // the first entry in view
    int32_t RowHeight() const;         // pixels per entry, from FontSize
    int32_t VisibleRows() const;       // entries that fit in the box

    // ---- check boxes and option buttons ----
    // Check boxes: drawn as a button that stays pressed in while checked.
    bool Graphical = false;
    int32_t Value() const { return value_; }
    // Sets the value; an option button turned on turns off the others of its container
    // and fires Click; a check box fires Click when the value changes.
    void SetValue(int32_t v);

    // ---- text boxes ----
    int32_t MaxLength = 0;    // in characters; 0 means no limit; limits typing only
    int32_t SelStart = 0;     // caret, in characters
    int32_t SelLength = 0;    // characters selected from the caret on; typing replaces them
    bool Locked = false;      // read-only
    std::string Composition;  // IME text being composed (shown, not yet in Text)
    // The text wraps and breaks at line ends, TopIndex is the first line in view, and a
    // vertical scroll bar shows when the lines do not fit.
    bool MultiLine = false;
    // Sets Text (the caret goes to the end) and fires Change when it differs.
    void SetText(std::string text);
    // Selects the whole text.
    void SelectAll();

    // ---- timers ----
    int32_t Interval = 0;  // ms; 0 never fires
    // When the timer last fired or was (re)armed; DoEvents fires it Interval ms later.
    uint64_t timer_start = 0;
    void ArmTimer();  // restarts the interval from now

    // ---- z-order and focus ----
    // 0 brings to the front of its container, 1 sends to the back.
    void ZOrder(int32_t position = 0);
    void SetFocus();
    bool HasFocus() const;
    // Can take the keyboard focus (buttons, boxes, picture boxes; not labels or images).
    bool CanFocus() const;
    // Labels, images, shapes and lines are drawn under the other controls of their
    // container, as the original toolkit drew its windowless controls.
    bool Windowless() const;

    // ---- events (set by the window code; any may be empty) ----
    // Mouse: button (vk::kLeftButton..), shift mask, x and y in pixels inside this control.
    using MouseHandler = std::function<void(int32_t button, int32_t shift, int32_t x, int32_t y)>;
    // Keys: the handler may set key_code to 0 to swallow the key.
    using KeyHandler = std::function<void(int32_t& key_code, int32_t shift)>;
    std::function<void()> Click;
    std::function<void()> DblClick;
    MouseHandler MouseDown, MouseMove, MouseUp;
    KeyHandler KeyDown, KeyUp;
    // A typed character (code point; 13 Enter, 8 Backspace, 27 Escape); set it to 0 to drop.
    std::function<void(int32_t& key_ascii)> KeyPress;
    std::function<void()> Change;
    std::function<void()> Timer;
    std::function<void()> Resize;
    std::function<void()> GotFocus, LostFocus;

    // Finds a descendant (not this control) by name and index; nullptr when none.
    Control* FindChild(std::string_view child_name, int32_t child_index = kNoIndex) const;

protected:
    friend class Form;
    Control* parent_ = nullptr;
    Form* form_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    int32_t list_index_ = -1;
    int32_t value_ = 0;
};

// A top-level window: the root of a control tree. Width and Height are the client size.
class Form : public Control {
public:
    Form(std::string name, std::string caption, int32_t client_width, int32_t client_height);
    ~Form() override;

    // The form sees every key before the focused control.
    bool KeyPreview = false;
    // Enter presses this button, unless the focus is on another button.
    Control* DefaultButton = nullptr;

    // Load runs once, on the first Show (or LoadForm). Unload runs on Close and on the
    // window's close box; setting cancel keeps the form.
    std::function<void()> Load;
    std::function<void(bool& cancel)> Unload;
    // The player brought the window back from the task bar while the form was hidden (where
    // hiding minimises the window).
    std::function<void()> Restored;

    bool loaded() const { return loaded_; }
    // Fires Load when not loaded yet.
    void LoadForm();
    // Loads when needed, then makes the window visible (it comes to the front).
    void Show();
    void Hide();
    // Runs Unload; unless cancelled the form hides and counts as unloaded (a later Show
    // loads it again). Returns true when the form was unloaded.
    bool Close();

    // Every control of the tree by name and index: nullptr, or a throw naming the control.
    Control* Find(std::string_view name, int32_t index = kNoIndex) const;
    Control& Get(std::string_view name, int32_t index = kNoIndex) const;
    // Removes a control and everything inside it (no event runs).
    void Remove(Control& control);

    // Every member of a control array, by ascending index.
    std::vector<Control*> Members(std::string_view name) const;

    // The control with the keyboard focus (nullptr: the form itself).
    Control* focus() const { return focus_; }
    // The control under a point of the client area (the deepest visible one that takes the
    // mouse, topmost first); the form itself when none. A label takes the mouse only when it
    // has a mouse handler or a tooltip: a caption over a picture lets the mouse through to it.
    Control* HitTest(int32_t x, int32_t y) const;

    // While a modal box runs on this form, only the box's controls take input.
    Control* modal_root = nullptr;

    // Incremented by every shown change the window layer cannot see (Show, Hide, Close).
    uint64_t shown_serial() const { return shown_serial_; }
    // A counter the window layer raises on each raise-to-front request (Show).
    uint64_t raise_serial() const { return raise_serial_; }

    // Mouse capture and the pointer's last control (used by the input dispatch).
    Control* capture = nullptr;
    Control* hover = nullptr;
    // The combo box whose drop-down list is open (nullptr: none).
    Control* open_combo = nullptr;
    // Where the pointer rests and whether its control's tooltip is up.
    ToolTipRest tooltip;

private:
    friend class Control;
    void Register(Control& c);
    std::vector<Control*> all_;  // every control of the tree, in creation order
    Control* focus_ = nullptr;
    bool loaded_ = false;
    uint64_t shown_serial_ = 0;
    uint64_t raise_serial_ = 0;
};

// ---- the forms of the program ----
// Creates a form (client size in pixels, hidden and not loaded). Names are unique.
Form& CreateForm(std::string name, std::string caption, int32_t client_width,
                 int32_t client_height);
Form* FindForm(std::string_view name);
// Every form, in creation order.
std::vector<Form*> Forms();
// The form shown or raised last that is still visible (nullptr when none).
Form* ActiveForm();
void DestroyForm(Form& form);
// Destroys every form (tests).
void DestroyAllForms();

}  // namespace kz

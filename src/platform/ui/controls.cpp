// The control tree: creation, lookup, geometry and the properties with behaviour.
#include "platform/ui/controls.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/text/text.h"

namespace kz {
namespace {

// Every form of the program, in creation order.
std::vector<std::unique_ptr<Form>>& AllForms() {
    // Built on the first call, so no other static object can find it unconstructed. Each form sits
    // on the heap behind its own pointer, so a `Form&` stays valid while the vector grows.
    static std::vector<std::unique_ptr<Form>> forms;
    return forms;
}

// The forms in the order they were last shown or raised, most recent last.
std::vector<Form*>& RaiseOrder() {
    // Non-owning. A form enters here through `Show` only, so one never shown is absent, and it
    // must be taken out before the object is freed.
    static std::vector<Form*> order;
    return order;
}

// For error texts: "cmd" with index 2 reads "cmd(2)", with `kNoIndex` just "cmd".
std::string DisplayName(std::string_view name, int32_t index) {
    std::string out(name);
    if (index != kNoIndex) out += "(" + std::to_string(index) + ")";
    return out;
}

// Two switches, since the groups differ: a picture box gets a border but keeps the default face
// colour, while text, list and combo boxes get the border and white as well.
void ApplyTypeDefaults(Control& c) {
    switch (c.type) {
        case ControlType::PictureBox:
        case ControlType::TextBox:
        case ControlType::ListBox:
        case ControlType::ComboBox:
            c.BorderStyle = 1;
            break;
        default:
            break;
    }
    switch (c.type) {
        case ControlType::TextBox:
        case ControlType::ListBox:
        case ControlType::ComboBox:
            c.BackColor = Rgb(255, 255, 255);
            break;
        case ControlType::Form:
            c.BackColor = Rgb(224, 224, 224);
            break;
        case ControlType::Shape:
            c.BorderStyle = 1;
            break;
        default:
            break;
    }
}

}  // namespace

Control::Control(ControlType type, std::string name, int32_t index)
    : type(type), name(std::move(name)), index(index) {
    // Member initialisers have already run here, so the type's values replace the general ones.
    ApplyTypeDefaults(*this);
}

Control::~Control() = default;

// Every check runs before anything is built, so a throw leaves the tree as it was. The parent owns
// the child through `children_`; the form's flat list only points at it.
Control& Control::Add(ControlType child_type, std::string child_name, Rect r, std::string caption,
                      int32_t child_index) {
    if (child_type == ControlType::Form) throw std::invalid_argument("a form cannot be a child");
    // Only a form's constructor sets `form_` from nothing, and children inherit it here, so a
    // control built on its own cannot take children.
    Form* owner = form_ ? form_ : nullptr;
    if (!owner) throw std::logic_error("control " + name + " is not on a form");
    // Names are unique across the whole form, not per container. Members of a control array share
    // a name and differ by index.
    if (owner->Find(child_name, child_index)) {
        throw std::invalid_argument("control " + DisplayName(child_name, child_index) +
                                    " already exists on " + owner->name);
    }
    auto child = std::make_unique<Control>(child_type, std::move(child_name), child_index);
    Control& c = *child;
    c.parent_ = this;
    c.form_ = owner;
    c.Left = r.x;
    c.Top = r.y;
    c.Width = r.w;
    c.Height = r.h;
    // These types show `Text`, so the caption goes there. The caret counts characters, not bytes:
    // after two Chinese characters it stands at 2, not 6.
    if (child_type == ControlType::TextBox || child_type == ControlType::ComboBox) {
        c.Text = std::move(caption);
        c.SelStart = Len(c.Text);
    } else {
        c.Caption = std::move(caption);
    }
    // The rectangle's corners become the end points: x 10, y 20, width 100, height 0 draws from
    // (10, 20) to (110, 20).
    if (child_type == ControlType::Line) {
        c.X1 = r.x;
        c.Y1 = r.y;
        c.X2 = r.x + r.w;
        c.Y2 = r.y + r.h;
    }
    if (child_type == ControlType::Timer) c.timer_start = TickCount();
    children_.push_back(std::move(child));
    owner->Register(c);
    return c;
}

void Control::Move(const Rect& r) {
    // Compared before the fields are overwritten. `Resize` then runs last, so its handler reads
    // the new geometry; a pure change of position fires nothing.
    const bool resized = r.w != Width || r.h != Height;
    Left = r.x;
    Top = r.y;
    Width = r.w;
    Height = r.h;
    if (resized && Resize) Resize();
}

void Control::MoveTwips(int32_t left, int32_t top, int32_t width, int32_t height) {
    Move(Twips(left, top, width, height));
}

Rect Control::ClientRect() const {
    // A bordered 100 by 50 control gives {1, 1, 98, 48}. At width 1 the subtraction yields -1,
    // which is held at 0.
    const int32_t b = BorderWidth();
    return {b, b, std::max(0, Width - 2 * b), std::max(0, Height - 2 * b)};
}

Rect Control::FormRect() const {
    if (type == ControlType::Form) return {0, 0, Width, Height};
    int32_t x = Left, y = Top;
    // `Left` and `Top` count from the container's inside, so each level adds its own offset and
    // border: a child at 5 in a bordered box at 10 lies at 5 + 10 + 1 = 16.
    for (const Control* p = parent_; p && p->type != ControlType::Form; p = p->parent_) {
        x += p->Left + p->BorderWidth();
        y += p->Top + p->BorderWidth();
    }
    return {x, y, Width, Height};
}

bool Control::ShownOnForm() const {
    // The form's own `Visible` is not consulted, so controls on a hidden form can still give true.
    for (const Control* c = this; c && c->type != ControlType::Form; c = c->parent_) {
        if (!c->Visible) return false;
    }
    return true;
}

void Control::SetPicture(std::shared_ptr<Surface> picture) {
    Picture = std::move(picture);
    // Going through `Move` lets `Resize` fire when the size differs. A 40 by 30 picture in a
    // bordered box makes it 42 by 32; a null picture leaves the size alone.
    if (AutoSize && Picture && (type == ControlType::PictureBox || type == ControlType::Image)) {
        const int32_t b = 2 * BorderWidth();
        Move({Left, Top, Picture->width() + b, Picture->height() + b});
    }
}

void Control::SetListIndex(int32_t i) {
    if (i < -1 || i >= ListCount()) i = -1;
    const bool changed = i != list_index_;
    list_index_ = i;
    // Assigned directly, so `Change` does not fire. Selecting -1 leaves the old text standing.
    if (type == ControlType::ComboBox && i >= 0) Text = List[static_cast<size_t>(i)];
    if (i >= 0) {
        // At least one row, because with 0 the second test below would scroll the chosen entry
        // just out of view. With 5 rows and `TopIndex` 0, choosing entry 7 moves `TopIndex` to 3,
        // showing 3 to 7.
        const int32_t rows = std::max(1, VisibleRows());
        if (i < TopIndex) TopIndex = i;
        if (i >= TopIndex + rows) TopIndex = i - rows + 1;
    }
    if (changed && Click) Click();
}

void Control::AddItem(std::string entry) {
    List.push_back(std::move(entry));
}

void Control::RemoveItem(int32_t i) {
    if (i < 0 || i >= ListCount()) return;
    List.erase(List.begin() + i);
    // Keeps the same entry selected: with 4 selected, removing entry 1 makes it 3. No `Click`
    // fires, even when the selected entry itself goes.
    if (list_index_ == i) {
        list_index_ = -1;
    } else if (list_index_ > i) {
        --list_index_;
    }
    // The inner max matters for an emptied list, where the upper bound would be -1 and below the
    // lower one, which `std::clamp` does not allow.
    TopIndex = std::clamp(TopIndex, 0, std::max(0, ListCount() - 1));
}

void Control::ClearList() {
    List.clear();
    list_index_ = -1;
    TopIndex = 0;
}

std::string Control::SelectedText() const {
    // `List` is a public field and can shrink without the index following, hence the upper check.
    if (list_index_ < 0 || list_index_ >= ListCount()) return {};
    return List[static_cast<size_t>(list_index_)];
}

int32_t Control::RowHeight() const {
    // The font's pixel size (points at 96 dots per inch) and a little leading.
    return std::max(1, static_cast<int32_t>(FontSize * 96.0 / 72.0 + 0.5) + 3);
}

int32_t Control::VisibleRows() const {
    // Whole rows only: 98 pixels at 15 each give 6. A box lower than one row gives 0.
    return ClientRect().h / RowHeight();
}

void Control::SetValue(int32_t v) {
    // Any nonzero value turns an option button on as 1 and fires `Click`, even if it was on
    // already. Turning it off is silent and leaves its group with none on.
    if (type == ControlType::OptionButton) {
        if (v == 0) {
            value_ = 0;
            return;
        }
        if (parent_) {
            // The group is the direct children of one container, so buttons inside a nested frame
            // form their own. The others go off without a `Click`.
            for (auto& sibling : parent_->children_) {
                if (sibling.get() != this && sibling->type == ControlType::OptionButton) {
                    sibling->value_ = 0;
                }
            }
        }
        value_ = 1;
        if (Click) Click();
        return;
    }
    const bool changed = value_ != v;
    value_ = v;
    if (changed && Click) Click();
}

void Control::SetText(std::string text) {
    // Must be compared before the move below. Caret and selection are reset even for an equal
    // text; only the event depends on the difference.
    const bool changed = text != Text;
    Text = std::move(text);
    SelStart = Len(Text);
    SelLength = 0;
    if (changed && Change) Change();
}

void Control::SelectAll() {
    SelStart = 0;
    SelLength = Len(Text);
}

void Control::ArmTimer() {
    timer_start = TickCount();
}

void Control::ZOrder(int32_t position) {
    if (!parent_) {
        // For a form the position is ignored, and `Show` also loads it when needed.
        if (type == ControlType::Form) static_cast<Form*>(this)->Show();
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Ownership is taken out first; erasing the slot while it still held the pointer would destroy
    // this very control.
    std::unique_ptr<Control> self = std::move(*it);
    list.erase(it);
    // The end of the vector is the front, as `HitChildren` scans it backwards.
    if (position == 0) {
        list.push_back(std::move(self));
    } else {
        list.insert(list.begin(), std::move(self));
    }
}

bool Control::CanFocus() const {
    // Decided by type alone; `Enabled` and `Visible` play no part.
    switch (type) {
        case ControlType::PictureBox:
        case ControlType::ListBox:
        case ControlType::ComboBox:
        case ControlType::CheckBox:
        case ControlType::OptionButton:
        case ControlType::CommandButton:
        case ControlType::TextBox:
            return true;
        default:
            return false;
    }
}

bool Control::Windowless() const {
    return type == ControlType::Label || type == ControlType::Image || type == ControlType::Shape ||
           type == ControlType::Line || type == ControlType::Timer;
}

void Control::SetFocus() {
    if (!form_) return;
    Form& f = *form_;
    // Calling this on the form or on a control such as a label takes the focus away from whichever
    // control had it.
    Control* target = (this == &f || !CanFocus()) ? nullptr : this;
    if (f.focus_ == target) return;
    Control* old = f.focus_;
    // Switched before either event, so both handlers already see the new focus.
    f.focus_ = target;
    if (old && old->LostFocus) old->LostFocus();
    if (target && target->GotFocus) target->GotFocus();
}

bool Control::HasFocus() const {
    return form_ && form_->focus_ == this;
}

Control* Control::FindChild(std::string_view child_name, int32_t child_index) const {
    // Depth first, each child before its own descendants.
    for (const auto& c : children_) {
        if (c->index == child_index && c->name == child_name) return c.get();
        if (Control* deeper = c->FindChild(child_name, child_index)) return deeper;
    }
    return nullptr;
}

// ---- forms ----

Form::Form(std::string form_name, std::string caption, int32_t client_width, int32_t client_height)
    : Control(ControlType::Form, std::move(form_name), kNoIndex) {
    // Makes `Add` work on the form itself and gives every descendant its owner.
    form_ = this;
    Caption = std::move(caption);
    Width = client_width;
    Height = client_height;
    Visible = false;
}

Form::~Form() = default;

void Form::Register(Control& c) {
    all_.push_back(&c);
}

void Form::Remove(Control& control) {
    if (&control == this || control.form_ != this || !control.parent_) return;
    // Forget every pointer into the removed subtree before it goes.
    auto inside = [&](const Control* c) {
        // Climbs the parent links, so it needs the subtree alive: all uses come before the final
        // erase. A null pointer counts as outside.
        for (; c; c = c->parent_) {
            if (c == &control) return true;
        }
        return false;
    };
    if (inside(focus_)) focus_ = nullptr;
    if (inside(capture)) capture = nullptr;
    if (inside(hover)) hover = nullptr;
    if (inside(open_combo)) open_combo = nullptr;
    if (inside(tooltip.control)) tooltip = {};
    if (inside(modal_root)) modal_root = nullptr;
    all_.erase(std::remove_if(all_.begin(), all_.end(), inside), all_.end());
    auto& siblings = control.parent_->children_;
    // Destroys the control with all its descendants; the `control` reference is dead afterwards.
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [&](auto& p) { return p.get() == &control; }),
                   siblings.end());
}

void Form::LoadForm() {
    if (loaded_) return;
    // Set before `Load` runs, so a handler that calls `Show` does not start `Load` again.
    loaded_ = true;
    // Intervals count from loading rather than from creation.
    for (Control* c : all_) {
        if (c->type == ControlType::Timer) c->ArmTimer();
    }
    if (Load) Load();
}

void Form::Show() {
    LoadForm();
    Visible = true;
    ++shown_serial_;
    ++raise_serial_;
    auto& order = RaiseOrder();
    // Removing first keeps one entry per form. As this follows `Load`, a form shown by that
    // handler ends up below this one.
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
    order.push_back(this);
}

void Form::Hide() {
    // The form keeps its place in the raise order; `ActiveForm` skips it while hidden.
    if (!Visible) return;
    Visible = false;
    ++shown_serial_;
    capture = nullptr;
    tooltip = {};
}

bool Form::Close() {
    bool cancel = false;
    if (Unload) Unload(cancel);
    // A cancelled close has changed nothing here. Otherwise the form and its controls live on with
    // their values, and the next `Show` runs `Load` again.
    if (cancel) return false;
    Hide();
    loaded_ = false;
    ++shown_serial_;
    return true;
}

Control* Form::Find(std::string_view control_name, int32_t control_index) const {
    for (Control* c : all_) {
        // Both must match, so asking without an index does not find member 0 of an array.
        if (c->index == control_index && c->name == control_name) return c;
    }
    return nullptr;
}

Control& Form::Get(std::string_view control_name, int32_t control_index) const {
    Control* c = Find(control_name, control_index);
    if (!c) {
        throw std::out_of_range("no control " + DisplayName(control_name, control_index) + " on " +
                                name);
    }
    return *c;
}

std::vector<Control*> Form::Members(std::string_view control_name) const {
    std::vector<Control*> out;
    for (Control* c : all_) {
        if (c->name == control_name && c->index != kNoIndex) out.push_back(c);
    }
    // The list is in creation order, which need not follow the indexes.
    std::sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->index < b->index; });
    return out;
}

namespace {

// True when a label has something to do with the mouse: a handler, or a tooltip to show.
bool LabelWantsMouse(const Control& c) {
    return c.Click || c.DblClick || c.MouseDown || c.MouseMove || c.MouseUp ||
           !c.ToolTipText.empty();
}

bool TakesMouse(const Control& c) {
    if (c.type == ControlType::Label) return LabelWantsMouse(c);
    return c.type != ControlType::Shape && c.type != ControlType::Line &&
           c.type != ControlType::Timer;
}

// The deepest control under (x, y), given in `c`'s own coordinates, or nullptr.
Control* HitChildren(const Control& c, int32_t x, int32_t y) {
    const Rect inside = c.ClientRect();
    // A point on a container's border hits none of its children, so the caller falls back to the
    // container itself.
    if (c.type != ControlType::Form && !inside.Contains(x, y)) return nullptr;
    const int32_t cx = x - inside.x, cy = y - inside.y;
    // Top first: windowed controls over windowless ones, each in reverse z-order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool want_windowless = pass == 1;
        for (auto it = c.children().rbegin(); it != c.children().rend(); ++it) {
            Control& child = **it;
            // Skipping a hidden child skips everything inside it too.
            if (child.Windowless() != want_windowless || !child.Visible) continue;
            if (!child.rect().Contains(cx, cy)) continue;
            if (Control* deeper = HitChildren(child, cx - child.Left, cy - child.Top)) {
                return deeper;
            }
            // A shape or line lets the search go on to what lies beneath it.
            if (TakesMouse(child)) return &child;
        }
    }
    return nullptr;
}

}  // namespace

Control* Form::HitTest(int32_t x, int32_t y) const {
    const Control* root = modal_root ? modal_root : this;
    // Every point, even one outside the box, resolves to the box or something in it, so nothing
    // else on the form is reached.
    if (modal_root) {
        const Rect r = modal_root->FormRect();
        if (!r.Contains(x, y)) return modal_root;
        Control* hit = HitChildren(*modal_root, x - r.x, y - r.y);
        return hit ? hit : modal_root;
    }
    Control* hit = HitChildren(*root, x, y);
    return hit ? hit : const_cast<Form*>(this);
}

// ---- the registry ----

Form& CreateForm(std::string name, std::string caption, int32_t client_width,
                 int32_t client_height) {
    // Checked before `name` is moved from below.
    if (FindForm(name)) throw std::invalid_argument("form " + name + " already exists");
    AllForms().push_back(
        std::make_unique<Form>(std::move(name), std::move(caption), client_width, client_height));
    return *AllForms().back();
}

Form* FindForm(std::string_view name) {
    for (auto& f : AllForms()) {
        if (f->name == name) return f.get();
    }
    return nullptr;
}

std::vector<Form*> Forms() {
    std::vector<Form*> out;
    for (auto& f : AllForms()) out.push_back(f.get());
    return out;
}

Form* ActiveForm() {
    auto& order = RaiseOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->Visible) return *it;
    }
    return nullptr;
}

void DestroyForm(Form& form) {
    auto& order = RaiseOrder();
    // Dropped here before the form is freed, since `ActiveForm` dereferences these pointers.
    // `Unload` does not run.
    order.erase(std::remove(order.begin(), order.end(), &form), order.end());
    auto& forms = AllForms();
    forms.erase(
        std::remove_if(forms.begin(), forms.end(), [&](auto& f) { return f.get() == &form; }),
        forms.end());
}

void DestroyAllForms() {
    RaiseOrder().clear();
    AllForms().clear();
}

}  // namespace kz

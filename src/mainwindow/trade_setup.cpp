/*
 * Lets the player set up an item trade and hands the chosen hero over to the trade window.
 * StartTrade checks the input, reads the save into a local hero, and only then replaces the ID,
 * item slots and save file held in memory. It keeps the old values until the opener has answered,
 * and puts them back if the opener reports a failure. The opener has to be installed through
 * SetTradeOpener beforehand; without one, every start ends as a failure.
 */
#include "mainwindow/trade_setup.h"

#include "mainwindow/main_window.h"
#include "mainwindow/window_variant.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "world/hero_list.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

TradeOpener g_opener;  // installed by the trade window

// Null both when there is no window and when it has no such control, so callers need a single
// test.
Control* Find(std::string_view name) {
    Form* form = MainWindow();
    return form ? form->Find(name) : nullptr;
}

void FocusAddress() {
    if (Control* ip = Find("DIP")) {
        // Focus with the whole text selected lets the next key replace the old address.
        ip->SetFocus();
        ip->SelectAll();
    }
}

// What the trade takes of the hero, kept to be put back when the trade cannot start.
struct TradeHero {
    std::string id;
    CheckedArray<ItemRec, 1, kItemSlotCount> slots;
    std::filesystem::path file;
};

// These are the three things StartTrade overwrites. Anything more it comes to change must be kept
// here and restored in PutTradeHero.
TradeHero TakeTradeHero() {
    return {Hero.ID, Hero.ItemSlots, HeroSaveFile};
}

void PutTradeHero(const TradeHero& kept) {
    Hero.ID = kept.id;
    Hero.ItemSlots = kept.slots;
    HeroSaveFile = kept.file;
}

}  // namespace

void SetTradeOpener(TradeOpener opener) {
    g_opener = std::move(opener);
}

void CreateTradeBox(Control& menu) {
    const WindowVariant& places = CurrentWindowVariant();
    Control& net = menu.Add(ControlType::PictureBox, "Pnet", places.trade_box);
    net.Visible = false;
    net.BackColor = Rgb(224, 159, 95);
    net.BorderStyle = 1;
    Control& title =
        net.Add(ControlType::Label, "Lnet", places.trade_title, "装备交易系统 - 请选择交易方式");
    title.Alignment = Align::Center;
    title.FontBold = true;
    title.ForeColor = Rgb(0, 0, 255);
    title.BackColor = Rgb(255, 128, 0);
    Control& host = net.Add(ControlType::OptionButton, "O1", places.trade_host, "创建交易主机");
    host.BackColor = net.BackColor;
    // Hosting is the starting choice, and the address box below starts disabled to match it.
    host.SetValue(1);
    Control& join = net.Add(ControlType::OptionButton, "O2", places.trade_join, "加入交易主机");
    join.BackColor = net.BackColor;
    net.Add(ControlType::Label, "Label8", Twips(1080, 1380, 1335, 255), "对方IP地址：")
        .Transparent = true;
    Control& ip = net.Add(ControlType::TextBox, "DIP", Twips(2130, 1350, 1575, 270));
    // A placeholder that StartTrade refuses when joining, so the player has to replace it.
    ip.Text = "0.0.0.0";
    ip.Enabled = false;
    net.Add(ControlType::CommandButton, "Command15", Twips(810, 1950, 1695, 375), "开始").Click =
        StartTrade;
    net.Add(ControlType::CommandButton, "Command14", Twips(2490, 1950, 1575, 375), "取消").Click =
        [] {
            // Cancelling only hides the box, so the chosen option and the typed address are still
            // there when it opens again.
            if (Control* box = Find("Pnet")) box->Visible = false;
        };
    host.Click = [] {
        if (Control* address = Find("DIP")) address->Enabled = false;
    };
    join.Click = [] {
        // Enabled before FocusAddress, because a disabled box cannot take the focus.
        if (Control* address = Find("DIP")) address->Enabled = true;
        FocusAddress();
    };
}

void OpenTradeBox() {
    Control* list = Find("IdList");
    // Needs both a selected row and a save entry behind it.
    if (!list || list->SelectedText().empty() || !SelectedSaveEntry()) {
        MsgBox(kNoTradeHeroText);
        return;
    }
    if (Control* box = Find("Pnet")) box->Visible = true;
    DoEvents();
}

void StartTrade() {
    Control* join = Find("O2");
    Control* address = Find("DIP");
    Control* list = Find("IdList");
    if (!join || !address || !list) return;
    const bool joining = join->Value() != 0;
    if (joining) {
        const std::string typed = Trim(address->Text);
        // Only an empty text and the untouched placeholder are refused; other text goes to the
        // opener as typed. A host skips the test, since he needs no address.
        if (typed.empty() || typed == "0.0.0.0") {
            MsgBox(kBadAddressText, MsgBoxButtons::Ok, "错误");
            FocusAddress();
            return;
        }
    }
    const HeroListEntry* selected = SelectedSaveEntry();
    if (!selected || list->SelectedText().empty()) {
        MsgBox(kNoTradeHeroText);
        return;
    }
    // A copy, so the steps below do not depend on a pointer into the save list.
    const HeroListEntry entry = *selected;
    const TradeStart start{!joining, address->Text, Left(list->SelectedText(), 4)};

    // The save first, all or nothing: a file that cannot be read opens nothing.
    SavedHero saved;
    try {
        saved = LoadSaveFile(entry.file, entry.id);
    } catch (const std::exception&) {
        // Nothing in memory has changed yet, so there is nothing to put back.
        MsgBox(kTradeSaveUnreadableText);
        return;
    }
    // Must be taken before the first write to Hero below.
    const TradeHero kept = TakeTradeHero();
    // Only the ID and the item slots come from the save; the hero's other values stay as they
    // were.
    Hero.ID = saved.hero.ID;
    for (int32_t i = 1; i <= kItemSlotCount; ++i) {
        ItemRec item = saved.hero.ItemSlots[i];
        item.X = Hero.ItemSlots[i].X;  // the ground cell is not the save's
        item.Y = Hero.ItemSlots[i].Y;
        Hero.ItemSlots[i] = std::move(item);
    }
    // A completed trade writes the file the hero was read from.
    HeroSaveFile = entry.file;

    // A missing opener yields a non-empty text, so it follows the same path as an opener that
    // failed.
    const std::string failed = g_opener ? g_opener(start) : "不能创建两个交易主机";
    if (!failed.empty()) {
        // Restored before the message, so nothing that runs while the box is open finds the
        // trade's hero in memory.
        PutTradeHero(kept);
        MsgBox(failed);
        return;
    }
    // Reached only on success: the window is hidden, not closed, and Hero keeps the trade's
    // values.
    if (Form* form = MainWindow()) form->Hide();
}

}  // namespace kz

/*
 * Copies the hero's numbers into the labels of the main window, and keeps the attributes that a
 * transformation replaces. Label writes go through a lookup that yields nullptr without a window,
 * so the rules can refresh the page at any time. A refresh fills the attribute labels first and
 * the skill page last, reading `Hero` afresh each time. The backup must come before the restore,
 * because the restore reads whatever `BaseHero` then holds.
 */
#include "world/attribute_panel.h"

#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/level_up.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kSkillCount = 15;

void SetCaption(std::string_view name, const std::string& text, int32_t index = kNoIndex) {
    if (Control* label = MainControl(name, index)) label->Caption = text;
}

std::string Range(int32_t low, int32_t high) {
    return Str(low) + "-" + Str(high);
}

// A tree line of the skill page and the colour it takes once its source skill is above 1.
struct TreeLine {
    int32_t skill;
    const char* line;
    Color colour;
};
constexpr Color kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255);
constexpr TreeLine kTreeLines[] = {
    {1, "Line11", kRed},   {1, "Line21", kGreen}, {2, "Line12", kRed},   {3, "Line13", kRed},
    {6, "Line22", kGreen}, {7, "Line23", kGreen}, {8, "Line24", kGreen}, {9, "Line25", kGreen},
    {11, "Line31", kBlue}, {12, "Line32", kBlue}, {13, "Line33", kBlue}, {14, "Line34", kBlue},
};

void ShowSkillPage() {
    for (int32_t n = 1; n <= kSkillCount; ++n) {
        const std::string& m = Hero.M[n];
        // An empty entry or one ending in "0" leaves the icon as it is; the key label below is
        // written for every skill all the same.
        if (!m.empty() && Right(m, 1) != "0") {
            if (Control* icon = MainControl("McI", n)) {
                auto picture = CallHook(hooks().LoadPicture,
                                        ProgramPath("date\\mgc\\ico\\" + Str(n) + ".bmp"));
                if (picture) icon->Picture = picture;
            }
        }
        SetCaption("Lsp", SkillKeyPart(Hero, n), n);
    }
    for (const TreeLine& t : kTreeLines) {
        // Skill 1 stands in two rows, so level 2 colours both Line11 and Line21; at level 1 or
        // below a line's colour is not touched.
        if (SkillLevel(Hero, t.skill) <= 1) continue;
        if (Control* line = MainControl(t.line)) line->BorderColor = t.colour;
    }
}

}  // namespace

Control* MainControl(std::string_view name, int32_t index) {
    Form* form = FindForm("Form1");
    return form ? form->Find(name, index) : nullptr;
}

std::string ExpPercentText(int32_t ex, int32_t level) {
    const double need = static_cast<double>(LevelUpExperience(level));
    // The zero test avoids a division by zero. Halves round to the even number: 1 of 8 is 12.5 and
    // shows "12%".
    const double percent = need != 0 ? static_cast<double>(ex) / need * 100.0 : 0.0;
    return Str(RoundHalfEven(percent)) + "%";
}

std::string DodgeWord(int32_t nb) {
    if (nb < 0) return "";
    if (nb <= 3) return "低";
    if (nb <= 5) return "中";
    return "高";
}

std::string AccuracyWord(int32_t acc) {
    if (acc < 0) return "";
    if (acc <= 5) return "很低";
    if (acc <= 7) return "低";
    if (acc <= 9) return "一般";
    if (acc <= 11) return "好";
    return "很好";
}

void ShowStats() {
    if (!FindForm("Form1")) return;
    SetCaption("Llevel", Str(Hero.Level));
    SetCaption("Lspot", Str(Hero.LevelPoint));
    SetCaption("LspPoint", Str(Hero.SpPoint));
    SetCaption("Lmoney", Str(Hero.Money));
    SetCaption("Lex", ExpPercentText(Hero.Ex, Hero.Level));
    SetCaption("Ldc", Range(Hero.Dc, Hero.DcMax));
    SetCaption("Lmc", Range(Hero.Mc, Hero.McMax));
    SetCaption("Ldf", Range(Hero.Df, Hero.DfMax));
    SetCaption("Lmf", Range(Hero.Mf, Hero.MfMax));
    SetCaption("Lhp", Str(Hero.HpMax));
    SetCaption("Lmp", Str(Hero.MpMax));
    // The load carried is the limit less the free weight: limit 50 with 20 free shows "30/50". The
    // subtraction runs in 64 bits so that it cannot overflow.
    SetCaption("Lfz", Str(static_cast<int64_t>(Hero.Heavy) - FreeWeight()) + "/" + Str(Hero.Heavy));
    if (std::string word = DodgeWord(Hero.Nb); !word.empty()) SetCaption("Lnb", word);
    if (std::string word = AccuracyWord(Hero.Acc); !word.empty()) SetCaption("Lacc", word);
    ShowSkillPage();
}

void BackupBaseStats() {
    // The copy must precede the zeroing, or the hero's magic would be lost; a second backup before
    // a restore would likewise save the zeros.
    BaseHero = Hero;
    Hero.Mc = 0;
    Hero.McMax = 0;
}

void RestoreBaseStats() {
    // Only these fields return, so level, money and experience gained in the meantime stay.
    for (int32_t HeroRec::*field :
         {&HeroRec::Dc, &HeroRec::DcMax, &HeroRec::Mc, &HeroRec::McMax, &HeroRec::Df,
          &HeroRec::DfMax, &HeroRec::Mf, &HeroRec::MfMax, &HeroRec::Acc, &HeroRec::Nb,
          &HeroRec::XiHP, &HeroRec::MaBi, &HeroRec::zd, &HeroRec::DcSpeed}) {
        Hero.*field = BaseHero.*field;
    }
}

}  // namespace kz

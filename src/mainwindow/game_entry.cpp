#include "mainwindow/game_entry.h"

#include <vector>

#include "display/map_loader.h"
#include "mainwindow/main_window.h"
#include "mainwindow/stored_pictures.h"
#include "platform/draw2d/picture.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "script/script_controls.h"
#include "script/world_commands.h"
#include "world/attribute_panel.h"
#include "world/equipment_set.h"
#include "world/game_loop.h"
#include "world/hero_list.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/monster_table.h"
#include "world/save_file.h"
#include "world/settings_file.h"
#include "world/state.h"

namespace kz {
namespace {

bool g_entered = false;  // the game entry happens once per process

constexpr int32_t kSkillCount = 15;

// The difficulty pictures: design picture, the available form and the pressed form.
struct LevelPicture {
    const char* control;
    const char* available;  // "" for normal, always available
    const char* pressed;
    int32_t top;
};
// Ordered by level: level n is row n - 1.
constexpr LevelPicture kLevelPictures[] = {
    {"I_Nm", "", "date\\button\\level12.dat", 72},
    {"I_Hd", "date\\button\\level2.dat", "date\\button\\level22.dat", 112},
    {"I_vHd", "date\\button\\level3.dat", "date\\button\\level32.dat", 152},
};

// The skills, icons and tree lines a profession does not see.
struct SkillTree {
    std::string_view zhiye;
    std::vector<int32_t> hidden_skills;
    std::vector<const char*> hidden_lines;
};
// Skills 1, 5, 6 and 11 and the line `Line21` are in no row, so they stay visible for all three
// professions.
const SkillTree kSkillTrees[] = {
    {"战士",
     {7, 8, 9, 10, 12, 13, 14, 15},
     {"Line22", "Line23", "Line24", "Line25", "Line31", "Line32", "Line33", "Line34"}},
    {"道士",
     {2, 3, 4, 12, 13, 14, 15},
     {"Line11", "Line12", "Line13", "Line31", "Line32", "Line33", "Line34"}},
    {"法师",
     {2, 3, 4, 7, 8, 9, 10},
     {"Line11", "Line12", "Line13", "Line22", "Line23", "Line24", "Line25"}},
};

std::shared_ptr<Surface> PictureFile(const std::filesystem::path& file) {
    return CallHook(hooks().LoadPicture, file);
}

// Indexes the table unchecked, so callers pass 1 to 3. A picture that does not load leaves the
// shown one in place.
void ShowLevelPicture(int32_t level, const char* working_path) {
    Control* image = MainControl(kLevelPictures[level - 1].control);
    if (!image) return;
    if (auto picture = PictureFile(WorkingPath(working_path))) image->SetPicture(picture);
}

// The level is offered once `Et`(20) has unlocked it.
bool LevelOpen(int32_t level) {
    // With `Et`(20) at 1 the levels 1 and 2 are open; at 2 all three are.
    return level == 1 || (level == 2 && Et[20] > 0) || (level == 3 && Et[20] >= 2);
}

// This only hides and shows nothing again; a profession without a row keeps the whole tree.
void ShowSkillTree() {
    for (const SkillTree& tree : kSkillTrees) {
        if (tree.zhiye != Hero.ZhiYe) continue;
        for (int32_t n : tree.hidden_skills) {
            if (Control* icon = MainControl("McI", n)) icon->Visible = false;
            if (Control* label = MainControl("Lsp", n)) label->Visible = false;
        }
        for (const char* line : tree.hidden_lines) {
            if (Control* c = MainControl(line)) c->Visible = false;
        }
    }
}

// The minimap slides against the view by 75 twips a cell: ViewLeft 10 puts its left edge at 150 -
// 750 = -600. ViewLeft and ViewTop must be set before the call.
void PlaceMinimap() {
    if (Control* minimap = MainControl("Iminimap")) {
        minimap->MoveTwips(150 - 75 * ViewLeft, 150 - 75 * ViewTop, minimap->WidthTwips(),
                           minimap->HeightTwips());
    }
}

// The hero of the save, his slots and flags; what the save does not hold stays.
void TakeSavedHero(const SavedHero& saved) {
    // The new hero is put together in a copy, which takes the running values from the present
    // `Hero` before replacing him; a field missing from this list would be overwritten by the
    // save's.
    HeroRec hero = saved.hero;
    hero.NowMc = Hero.NowMc;
    hero.ActFrame = Hero.ActFrame;
    hero.ActStep = Hero.ActStep;
    hero.Paralysed = Hero.Paralysed;
    hero.Poisoned = Hero.Poisoned;
    hero.HeroFrame = Hero.HeroFrame;
    hero.LastCast = Hero.LastCast;
    hero.PlayerTint = Hero.PlayerTint;
    for (int32_t i = 1; i <= kItemSlotCount; ++i) {
        hero.ItemSlots[i].X = Hero.ItemSlots[i].X;
        hero.ItemSlots[i].Y = Hero.ItemSlots[i].Y;
    }
    hero.ActState = "停";
    Hero = hero;
    GoPoint = saved.go_point;
    MainMap = saved.main_map;
    SubMap = saved.sub_map;
    for (int32_t i = 1; i <= kStoryFlagCount; ++i) Et[i] = saved.et[i];
}

void ShowSavedLabels() {
    for (int32_t n = 1; n <= kSkillCount; ++n) {
        if (Control* label = MainControl("Lsp", n)) label->Caption = SkillKeyPart(Hero, n);
    }
    if (Control* bank = MainControl("BankList")) {
        for (int32_t slot = kBankFirst; slot <= kBankLast; ++slot) {
            // List rows count from 0, so slot kBankFirst is row 0. An empty slot leaves its row's
            // text alone, and a slot beyond the list is skipped.
            const int32_t entry = slot - kBankFirst;
            if (Hero.ItemSlots[slot].Empty() || entry >= bank->ListCount()) continue;
            bank->List[static_cast<size_t>(entry)] = Hero.ItemSlots[slot].Name;
        }
    }
}

}  // namespace

void CreateDifficultyBox(Form& form) {
    Control& box = form.Add(ControlType::PictureBox, "PLevel", Rect{260, 120, 182, 202});
    box.SetPicture(LevelBoxPicture());
    box.Visible = false;
    for (int32_t level = 1; level <= 3; ++level) {
        const LevelPicture& p = kLevelPictures[level - 1];
        Control& image = box.Add(ControlType::Image, p.control, Rect{40, p.top, 100, 25});
        image.SetPicture(LevelButtonPicture(level));
        // Pressing just changes the picture; the choice is made on release.
        image.MouseDown = [level](int32_t, int32_t, int32_t, int32_t) { PressDifficulty(level); };
        image.MouseUp = [level](int32_t, int32_t, int32_t, int32_t) { ReleaseDifficulty(level); };
    }
}

void LoadSelectedHero() {
    const HeroListEntry* entry = SelectedSaveEntry();
    Control* list = MainControl("IdList");
    if (!entry || !list || list->SelectedText().empty()) return;
    // A copy, so that loading does not depend on the selected entry staying where it is.
    const HeroListEntry chosen = *entry;
    LoadHero(chosen);
}

bool LoadHero(const HeroListEntry& entry) {
    ShowMainControl("MainMeun", false);
    SavedHero saved;
    try {
        // Read through a copy: the file keeps its header whatever goes wrong.
        saved = LoadSaveFile(entry.file, entry.id);
    } catch (const std::exception&) {
        MsgBox(kBrokenSaveText, MsgBoxButtons::Ok);
        CallHook(hooks().CloseDisplay, ExitStatus::Fatal);
        return false;
    }
    TakeSavedHero(saved);
    HeroSaveFile = entry.file;
    ShowSavedLabels();
    LoadLookOffsets();
    if (Et[20] >= 1) ShowLevelPicture(2, kLevelPictures[1].available);
    if (Et[20] >= 2) ShowLevelPicture(3, kLevelPictures[2].available);
    ShowMainControl("PLevel", true);
    return true;
}

void PressDifficulty(int32_t level) {
    if (level < 1 || level > 3 || !LevelOpen(level)) return;
    ShowLevelPicture(level, kLevelPictures[level - 1].pressed);
}

void ReleaseDifficulty(int32_t level) {
    if (level < 1 || level > 3 || !LevelOpen(level) || g_entered) return;
    // Set before the entry, which picks the monsters by it.
    GameLevel = static_cast<uint8_t>(level);
    ShowMainControl("PLevel", false);
    EnterGame();
}

int32_t RecoverTimeOf(std::string_view m6) {
    // The last character alone decides: a string ending in 2 gives 5000, one ending in 0 gives
    // 8000.
    const std::string level = Right(m6, 1);
    if (level == "1") return 6000;
    if (level == "2") return 5000;
    if (level == "3") return 3500;
    return 8000;
}

std::string ReturnMoveLine(const GoPointRec& go) {
    // The two map numbers run together as four digits, the coordinates stay unpadded: map 3,
    // sub-map 12, cell 5, 108 gives "#move 0312 5 108".
    return "#move " + ZeroPad(go.GoMain, 2) + ZeroPad(go.GoSub, 2) + " " + StrInt(go.GoX) + " " +
           StrInt(go.GoY);
}

void ShowMinimapPicture(int32_t main_map, int32_t sub_map) {
    Control* minimap = MainControl("Iminimap");
    if (!minimap) return;
    // A minimap may be any picture the original's system loader read; one that cannot be
    // read shows no minimap, as a missing one does.
    const std::filesystem::path file = WorkingPath("map\\" + MinimapFileName(main_map, sub_map));
    std::optional<Surface> picture = LoadPicture(file, kMinimapPictures);
    minimap->SetPicture(picture ? std::make_shared<Surface>(std::move(*picture)) : nullptr);
}

void EnterGame() {
    if (g_entered) return;
    g_entered = true;
    if (!LoadMonKinds(GameLevel)) {
        CallHook(hooks().CloseDisplay, ExitStatus::Fatal);
        return;
    }
    RecoverTime = RecoverTimeOf(Hero.M[6]);
    ShowItemIcons();
    ShowStats();
    ReadConfig();
    if (Control* qmc = MainControl("Qmc")) {
        qmc->SetPicture(Hero.NowMc < 1 ? nullptr
                                       : PictureFile(ProgramPath("date\\mgc\\ico\\" +
                                                                 StrInt(Hero.NowMc) + ".bmp")));
    }
    ShowSkillTree();
    ViewTop = Hero.Y - 7;
    ViewLeft = Hero.X - 7;
    ShowMinimapPicture(MainMap, SubMap);
    PlaceMinimap();
    ViewColFrom = 0;
    ViewRowFrom = 0;
    ViewColTo = 14;
    ViewRowTo = 13;
    SetMainCaption("Lbuy", "");
    SetMainCaption("Lsell", "");
    CallHook(hooks().LoadMainMap, MainMap);
    DoMove(ReturnMoveLine(GoPoint));
    DoEvents();
    if (Et[19] == 0) {
        Et[19] = 1;
        CallHook(Program.display.ShowIntroPicture);
    }
    CheckSetBonus();
    if (Control* screen = MainControl("GameScreen")) screen->SetFocus();
    GameLoop();
}

bool GameEntered() {
    return g_entered;
}

void ResetGameEntry() {
    g_entered = false;
}

}  // namespace kz

/*
 * Handles learning skills and binding them to the hot keys F1 to F8. A left press on an icon
 * stores the skill in `LearnSkillNo` and opens the question, whose yes runs `LearnClick`; a right
 * press stores it in `SelMgcNo` and opens the key panel, where releasing a key runs `BindHotKey`.
 * Each skill's key and level share one text in `Hero.M`, so both paths rewrite it through
 * `SetSkillText` and must pass on the half they do not change. While the hero is transformed
 * neither path changes anything.
 */
#include "mainwindow/skills_page.h"

#include "mainwindow/item_panel.h"
#include "mainwindow/window_variant.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {

// The skill waiting for a hot key, 0 for none; it is set by a right press on an active skill that
// has a level.
int32_t SelMgcNo = 0;
// The skill the open question is about. It outlives the question, so `LearnClick` tests it afresh.
int32_t LearnSkillNo = 0;

namespace {

constexpr int32_t kHotKeyCount = 8;
constexpr int32_t kSkillInfoTop = 280;
constexpr int32_t kNeededLevel = 2;  // a skill opens the next one of its tree at this level
constexpr int32_t kScriptSkill = 5;  // its first level is given by a script only
constexpr int32_t kAccuracySkill = 1, kRecoverySkill = 6, kSpiritSkill = 9;
constexpr Color kAnswerHover = Rgb(255, 0, 0);
constexpr Color kAnswerPlain = Rgb(255, 255, 255);  // the colour of active title-bar text

// Skill n is entry n - 1. The two numbers are the base cost and the skill needed first, 0 for
// none: 震气斩, skill 4, has base cost 9 and needs skill 3. Needed skills and the constants above are
// such positions, so moving an entry means changing them too.
constexpr SkillInfo kSkills[kSkillPageCount] = {
    {"精准打击", "精准打击（被动）", "", "修炼使用近战武器的熟练度，提高近战攻击精度", 1, 0, true},
    {"斩空", "斩空（被动）", "", "用剑气攻击一直线敌人", 3, 1, true},
    {"火龙剑法", "火龙剑法（被动）", "", "将怒火宿于武器之上，向敌人发出会心一击", 6, 2, true},
    {"震气斩", "震气斩", " 消耗MP：4", "集全身之精气，使其在挥剑瞬间爆发，重创周围的敌人", 9, 3,
     false},
    // 炼尸咒's cost text is worded by the build (WindowVariant).
    {"炼尸咒", "炼尸咒", "", "鬼老妙学，将妖物尸体中的灵气集中，将其转练为药", 1, 0, false},
    {"自然之力", "自然之力", "", "采日月之精华、集天地之灵气，加速自身恢复速度", 2, 1, true},
    {"精神护盾", "精神护盾", " 消耗MP：10", "用精神之球护体，降低物理伤害与魔法伤害", 2, 6, false},
    {"回生术", "回生术", " 消耗MP：10", "将自身精气转化为生命力", 3, 7, false},
    {"精灵召唤", "精灵召唤", " 每2.5秒消耗MP：1", "召唤一个精灵，来帮助你战斗", 5, 8, false},
    {"冰雪寒空", "冰雪寒空", " 消耗MP：80",
     "用精神之力冻结周围的空气，下降精神之雪，冻伤大范围魔物", 6, 9, false},
    {"雷电术", "雷电术", " 消耗MP：2", "召唤一条闪电，打击单个敌人", 1, 0, false},
    {"怒石", "怒石", " 消耗MP：4", "召唤一颗奔腾的巨石，重创一直线敌人", 3, 11, false},
    {"疾风阵", "疾风阵", " 消耗MP：5", "上乘法术，召唤一个旋风阵，重创小范围敌人", 4, 12, false},
    {"疾风奔驰", "疾风奔驰", " 消耗MP：12", "召唤一个奔驰的风阵，重创前方大范围敌人。", 6, 13,
     false},
    {"太极炎阵", "太极炎阵", " 消耗MP：100", "终级法术，召唤一个火炎阵持续重创周围敌人", 7, 14,
     false},
};

bool IsSkill(int32_t n) {
    return n >= 1 && n <= kSkillPageCount;
}

// Hot-key button k's picture: "F<k>1.dat" normally, "F<k>2.dat" pressed.
void ShowHotKeyPicture(int32_t k, bool pressed) {
    Control* button = MainControl("F", k);
    if (!button) return;
    const std::string file = "DATE\\Button\\F" + StrInt(k) + (pressed ? "2" : "1") + ".dat";
    button->SetPicture(CallHook(hooks().LoadPicture, ProgramPath(file)));
}

void ShowAllHotKeysPlain() {
    for (int32_t k = 1; k <= kHotKeyCount; ++k) ShowHotKeyPicture(k, false);
}

void SetAnswerColour(const char* name, Color colour) {
    if (Control* answer = MainControl(name)) answer->BackColor = colour;
}

// What a new level of a skill changes beyond its text.
void ApplyNewLevel(int32_t n, int32_t level) {
    // Called once for each level gained, because accuracy and the spirit's level grow by one each
    // time, whereas the recovery time is replaced by a fixed value for the level reached.
    if (n == kAccuracySkill) Hero.Acc = SatAdd(Hero.Acc, 1);
    if (n == kRecoverySkill) {
        if (level == 1) RecoverTime = 6000;
        if (level == 2) RecoverTime = 5000;
        if (level == 3) RecoverTime = 3500;
    }
    // A spirit at level 0 is left at 0; only one that already has a level grows with the skill.
    if (n == kSpiritSkill && Spirit.Level > 0) Spirit.Level = SatAdd(Spirit.Level, 1);
}

}  // namespace

const SkillInfo& SkillInfoOf(int32_t n) {
    // A number outside the table gives the first skill's entry, which keeps the index in range but
    // does not tell the caller; those who care test `IsSkill` first.
    return kSkills[(IsSkill(n) ? n : 1) - 1];
}

int32_t NextLevelCost(int32_t n) {
    // The present level is added to the base, so 震气斩 costs 9 points for its first level, 10 for
    // its second and 11 for its third.
    return SkillInfoOf(n).base_cost + SkillLevel(Hero, n);
}

// Used both before the question is shown and again when it is answered, so the rules for learning
// stand in one place.
bool CanLearn(int32_t n) {
    if (!IsSkill(n) || IsTransformed()) return false;
    const int32_t level = SkillLevel(Hero, n);
    const SkillInfo& skill = SkillInfoOf(n);
    if (level >= kSkillTopLevel || Hero.SpPoint < NextLevelCost(n)) return false;
    // For skill 4 this asks for skill 3 at level 2 or more.
    if (skill.needs != 0 && SkillLevel(Hero, skill.needs) < kNeededLevel) return false;
    // The script skill is refused at level 0 only; once a script has given the first level, points
    // raise it like the others.
    return n != kScriptSkill || level != 0;
}

std::string LearnQuestion(int32_t n) {
    return std::string("学习『") + SkillInfoOf(n).name + "』这个技能吗";
}

ItemInfoLines SkillDescription(int32_t n) {
    const int32_t level = SkillLevel(Hero, n);
    // The skill given by a script stays unnamed until the hero has it.
    if (n == kScriptSkill && level == 0) return {"???", "???"};
    const SkillInfo& skill = SkillInfoOf(n);
    std::string line1 = skill.title + Str(level) + "级";
    // 斩空 at level 1 names 4 points here, 3 plus 1. At the top level there is no next cost to tell.
    if (level < kSkillTopLevel) line1 += "，下一级需要技能点：" + Str(NextLevelCost(n)) + "点。";
    if (!skill.passive) {
        line1 += n == kScriptSkill ? CurrentWindowVariant().corpse_cost : skill.mp_text;
    }
    return {line1, skill.line2};
}

void PointAtSkill(int32_t n) {
    if (IsSkill(n)) ShowInfoLines(SkillDescription(n), kSkillInfoTop);
}

void SkillMouseDown(int32_t n, int32_t button) {
    if (!IsSkill(n) || IsTransformed()) return;
    // Clears a key highlighted for a previously picked skill, so that at most the new skill's key
    // is shown pressed.
    ShowAllHotKeysPlain();
    if (button == vk::kLeftButton && CanLearn(n)) {
        if (Control* question = MainControl("Lsplynm")) {
            question->Caption = LearnQuestion(n);
            question->ToolTipText = Str(n);  // the skill the question asks about
        }
        LearnSkillNo = n;
        ShowMainControl("Psplyn", true);
    } else if (button == vk::kRightButton && SkillLevel(Hero, n) != 0) {
        if (SkillInfoOf(n).passive) {
            AddMessage("被动技能，无须快捷键！", 255, 255, 0);
        } else {
            SelMgcNo = n;
            // Shows the key the skill has now; a skill without one opens the panel with all keys
            // plain.
            if (const int32_t key = SkillHotKey(Hero, n); key != 0) ShowHotKeyPicture(key, true);
            ShowMainControl("Pf", true);
        }
    }
    if (button == vk::kLeftButton) ShowStats();
}

void LearnClick() {
    // The points, the levels or the shape may have changed since the question was asked.
    const int32_t n = LearnSkillNo;
    if (!CanLearn(n)) return;
    // The points must be taken before the new level is written, since the cost is computed from
    // the stored level: skill 2 at level 1 costs 4, but would be charged 5 afterwards.
    Hero.SpPoint -= NextLevelCost(n);
    if (Control* points = MainControl("LspPoint")) points->Caption = Str(Hero.SpPoint);
    const int32_t level = SkillLevel(Hero, n) + 1;
    SetSkillText(Hero, n, Left(Hero.M[n], 2), level);
    ApplyNewLevel(n, level);
    AddEffect(kEffectLevelUp, 0, 0, 0);
    ShowStats();
    ShowMainControl("Psplyn", false);
}

void HotKeyMouseDown(int32_t k) {
    if (k >= 1 && k <= kHotKeyCount) ShowHotKeyPicture(k, true);
}

void BindHotKey(int32_t k) {
    if (k < 1 || k > kHotKeyCount || IsTransformed()) return;
    ShowAllHotKeysPlain();
    for (int32_t n = 1; n <= kSkillPageCount; ++n) {
        if (SkillHotKey(Hero, n) == k) SetSkillText(Hero, n, "??", SkillLevel(Hero, n));
    }
    // The skill's old key is overwritten, so moving it from F3 to F5 leaves F3 free. With no skill
    // picked, the release only frees the key.
    if (IsSkill(SelMgcNo)) {
        SetSkillText(Hero, SelMgcNo, "F" + StrInt(k), SkillLevel(Hero, SelMgcNo));
    }
    ShowMainControl("Pf", false);
    ShowStats();
}

void WireSkillsPage(Form& form) {
    for (int32_t n = 1; n <= kSkillPageCount; ++n) {
        Control* icon = form.Find("McI", n);
        if (!icon) continue;
        // The number is captured by value, as the handler runs long after the loop has ended.
        icon->MouseMove = [n](int32_t, int32_t, int32_t, int32_t) { PointAtSkill(n); };
        icon->MouseDown = [n](int32_t button, int32_t, int32_t, int32_t) {
            SkillMouseDown(n, button);
        };
    }
    if (Control* yes = form.Find("Lsply")) {
        yes->Click = LearnClick;
        yes->MouseMove = [](int32_t, int32_t, int32_t, int32_t) {
            SetAnswerColour("Lsply", kAnswerHover);
        };
    }
    if (Control* no = form.Find("Lspln")) {
        no->Click = [] { ShowMainControl("Psplyn", false); };
        no->MouseMove = [](int32_t, int32_t, int32_t, int32_t) {
            SetAnswerColour("Lspln", kAnswerHover);
        };
    }
    if (Control* box = form.Find("Psplyn")) {
        // Moving from an answer onto the box around it is what takes the red away; the answers'
        // own handlers only set it.
        box->MouseMove = [](int32_t, int32_t, int32_t, int32_t) {
            SetAnswerColour("Lsply", kAnswerPlain);
            SetAnswerColour("Lspln", kAnswerPlain);
        };
    }
    for (int32_t k = 1; k <= kHotKeyCount; ++k) {
        Control* button = form.Find("F", k);
        if (!button) continue;
        // The press only changes the picture; the binding waits for the release, which also
        // restores the plain pictures.
        button->MouseDown = [k](int32_t, int32_t, int32_t, int32_t) { HotKeyMouseDown(k); };
        button->MouseUp = [k](int32_t, int32_t, int32_t, int32_t) { BindHotKey(k); };
    }
    ShowAllHotKeysPlain();
}

void ResetSkillsPage() {
    SelMgcNo = 0;
    LearnSkillNo = 0;
}

}  // namespace kz

#include "mainwindow/skills_page.h"

#include <algorithm>
#include <vector>

#include "display/sample_frame_checks.h"
#include "platform/draw2d/font.h"
#include "platform/draw2d/picture.h"
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_paint.h"
#include "side_panel_fixture.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/save_file.h"

namespace kz::test {
namespace {

class SkillsPageTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        // Page state and effect slots are cleared so nothing is left from an earlier test; the
        // learning table relies on this when it looks for its effect in slot 1.
        ResetSkillsPage();
        ResetEffectSlots();
        Get("Psys2").Visible = true;
        Get("Pmc").Visible = true;
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the page first, then the window beneath it.
        ResetSkillsPage();
        SidePanelTest::TearDown();
    }
    // One pixel stands for the whole key picture. This tells pressed from released as long as the
    // two pictures differ at that point.
    Color HotKeyPixel(int32_t k) { return Get("F", k).Picture->Pixel(12, 3); }
    // State 1 is the released picture and 2 the pressed one, so key 5 pressed is read from
    // "F52.dat".
    Color FilePixel(int32_t k, int32_t state) {
        const std::optional<Surface> picture = LoadPicture(
            root_ / "date" / "button" / ("F" + std::to_string(k) + std::to_string(state) + ".dat"));
        return picture ? picture->Pixel(12, 3) : Color{};
    }
};

// The description of one skill at one level.
struct DescriptionCase {
    int32_t skill, level;
    const char* line1;
    const char* line2;
};

class SkillDescriptionTable : public SkillsPageTest,
                              public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(SkillDescriptionTable, TellsTheLevelTheCostAndTheMp) {
    const DescriptionCase& c = GetParam();
    // The level is appended as a single digit after an unbound key, the form the page reads.
    Hero.M[c.skill] = "??" + std::to_string(c.level);
    PointAtSkill(c.skill);
    EXPECT_TRUE(Shown("PItemInf"));
    EXPECT_EQ(Get("PItemInf").Top, 280);
    EXPECT_EQ(Get("ItemInf", 1).Caption, c.line1);
    EXPECT_EQ(Get("ItemInf", 2).Caption, c.line2);
}

// The next level costs the skill's base cost plus its present level: skill 4 has base 9, so at
// level 2 the text asks for 11 points. From level 3 upward no next cost is shown. Passive skills
// show no MP, and skill 5 hides its name and text while it is at level 0.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillDescriptionTable,
    ::testing::Values(
        // The warrior's tree.
        DescriptionCase{1, 0, "精准打击（被动）0级，下一级需要技能点：1点。",
                        "修炼使用近战武器的熟练度，提高近战攻击精度"},
        DescriptionCase{1, 3, "精准打击（被动）3级", "修炼使用近战武器的熟练度，提高近战攻击精度"},
        DescriptionCase{3, 1, "火龙剑法（被动）1级，下一级需要技能点：7点。",
                        "将怒火宿于武器之上，向敌人发出会心一击"},
        DescriptionCase{4, 2, "震气斩2级，下一级需要技能点：11点。 消耗MP：4",
                        "集全身之精气，使其在挥剑瞬间爆发，重创周围的敌人"},
        // The priest's tree.
        DescriptionCase{5, 0, "???", "???"},
        DescriptionCase{5, 1, "炼尸咒1级，下一级需要技能点：2点。 消耗MP：1",
                        "鬼老妙学，将妖物尸体中的灵气集中，将其转练为药"},
        DescriptionCase{6, 2, "自然之力2级，下一级需要技能点：4点。",
                        "采日月之精华、集天地之灵气，加速自身恢复速度"},
        DescriptionCase{9, 0, "精灵召唤0级，下一级需要技能点：5点。 每2.5秒消耗MP：1",
                        "召唤一个精灵，来帮助你战斗"},
        DescriptionCase{10, 3, "冰雪寒空3级 消耗MP：80",
                        "用精神之力冻结周围的空气，下降精神之雪，冻伤大范围魔物"},
        // The wizard's tree.
        DescriptionCase{11, 0, "雷电术0级，下一级需要技能点：1点。 消耗MP：2",
                        "召唤一条闪电，打击单个敌人"},
        DescriptionCase{14, 1, "疾风奔驰1级，下一级需要技能点：7点。 消耗MP：12",
                        "召唤一个奔驰的风阵，重创前方大范围敌人。"},
        DescriptionCase{15, 2, "太极炎阵2级，下一级需要技能点：9点。 消耗MP：100",
                        "终级法术，召唤一个火炎阵持续重创周围敌人"},
        // Worn items can lift a skill past the top: no next level then.
        DescriptionCase{11, 4, "雷电术4级 消耗MP：2", "召唤一条闪电，打击单个敌人"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so they are
        // built from the two numbers, as in "skill4_level2".
        return "skill" + std::to_string(info.param.skill) + "_level" +
               std::to_string(info.param.level);
    });

// Whether a left click on skill n offers to learn it.
struct LearnCase {
    const char* name;
    int32_t skill;
    const char* m;         // its skill text
    int32_t needed_level;  // level of the skill it needs
    int32_t points;
    bool offered;
};

class LearnTable : public SkillsPageTest, public ::testing::WithParamInterface<LearnCase> {};

TEST_P(LearnTable, OffersLearningOnlyWhenEveryConditionHolds) {
    const LearnCase& c = GetParam();
    Hero.M[c.skill] = c.m;
    // A need of 0 means the skill depends on no other, and the row's needed_level is then ignored.
    if (const int32_t needs = SkillInfoOf(c.skill).needs; needs != 0) {
        Hero.M[needs] = "??" + std::to_string(c.needed_level);
    }
    Hero.SpPoint = c.points;
    SkillMouseDown(c.skill, vk::kLeftButton);
    EXPECT_EQ(Shown("Psplyn"), c.offered);
    if (!c.offered) return;
    EXPECT_EQ(Get("Lsplynm").Caption, LearnQuestion(c.skill));
    // The tooltip carries the number of the skill asked about, which ties the question to its
    // skill.
    EXPECT_EQ(Get("Lsplynm").ToolTipText, std::to_string(c.skill));
    const int32_t level = SkillLevel(Hero, c.skill);
    ClickControl(Get("Lsply"));
    EXPECT_EQ(SkillLevel(Hero, c.skill), level + 1);
    EXPECT_EQ(Hero.M[c.skill].substr(0, 2), std::string(c.m).substr(0, 2));  // the key stays
    // The price uses the level before learning: skill 4 at level 1 costs 9 + 1, so 10 points leave
    // 0.
    EXPECT_EQ(Hero.SpPoint, c.points - SkillInfoOf(c.skill).base_cost - level);
    EXPECT_EQ(Get("LspPoint").Caption, std::to_string(Hero.SpPoint));
    EXPECT_FALSE(Shown("Psplyn"));
    EXPECT_EQ(EffectSlots[1].Kind, kEffectLevelUp);
}

// The refusing rows break one condition at a time: the skill needed at level 1 fails with 9 points
// in hand, while level 2 passes with 3. Skill 5 cannot be learned from level 0 whatever the
// points, but once given at level 1 it can be raised.
INSTANTIATE_TEST_SUITE_P(
    Learning, LearnTable,
    ::testing::Values(LearnCase{"exact_points_leave_none", 11, "??0", 0, 1, true},
                      LearnCase{"too_few_points", 12, "??0", 2, 2, false},
                      LearnCase{"needed_skill_at_1", 2, "??0", 1, 9, false},
                      LearnCase{"needed_skill_at_2", 2, "??0", 2, 3, true},
                      LearnCase{"second_level_costs_one_more", 4, "F21", 2, 10, true},
                      LearnCase{"third_level", 7, "F12", 2, 4, true},
                      LearnCase{"top_level", 1, "??3", 0, 9, false},
                      LearnCase{"lifted_past_the_top", 1, "??4", 0, 9, false},
                      LearnCase{"skill_5_not_given", 5, "??0", 0, 9, false},
                      LearnCase{"skill_5_given", 5, "??1", 0, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A skill's hot-key label on the painted page, learned and bound or not.
struct KeyLabelCase {
    const char* name;
    int32_t skill;
    const char* text;  // the skill string
};

class KeyLabelTable : public SkillsPageTest, public ::testing::WithParamInterface<KeyLabelCase> {};

TEST_P(KeyLabelTable, ShowsWholeAndReadsOnItsIcon) {
    const KeyLabelCase& c = GetParam();
    Hero.M[c.skill] = c.text;
    ShowStats();
    Control& key = Get("Lsp", c.skill);
    const std::string caption = key.Caption;
    ASSERT_FALSE(caption.empty());
    Surface with, without;
    PaintForm(*form_, with);
    key.Caption.clear();
    PaintForm(*form_, without);
    key.Caption = caption;
    // The letters as the page shows them, against what lies under them, and as the
    // caption's font draws them whole.
    const sample_frame::TextReading reading =
        sample_frame::ReadText(without, with, key.ForeColor, key.FormRect());
    const TextMask* mask = RenderTextMask(caption, CaptionStyle(key));
    ASSERT_NE(mask, nullptr);
    const auto whole = static_cast<int32_t>(
        std::count_if(mask->alpha.begin(), mask->alpha.end(), [](uint8_t a) { return a > 0; }));
    EXPECT_GE(reading.letters, whole * 95 / 100) << caption;
    EXPECT_GE(reading.worst, 3.0) << caption;
}

INSTANTIATE_TEST_SUITE_P(Labels, KeyLabelTable,
                         ::testing::Values(KeyLabelCase{"bound_wizard_skill", 11, "F11"},
                                           KeyLabelCase{"bound_warrior_skill", 2, "F81"},
                                           KeyLabelCase{"bound_priest_skill", 7, "F32"},
                                           KeyLabelCase{"unbound", 12, "F?1"},
                                           KeyLabelCase{"unlearned", 13, "??0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillsPageTest, TheKeyLabelUnderAnIconLetsTheMouseThroughToIt) {
    Hero.M[11] = "F10";
    Hero.SpPoint = 1;
    const Rect icon = Get("McI", 11).FormRect();
    const Rect key = Get("Lsp", 11).FormRect();
    // A point of the icon's lower third, under its key label.
    const int32_t x = icon.x + icon.w / 2, y = key.y + 2;
    ASSERT_TRUE(icon.Contains(x, y));
    ASSERT_TRUE(key.Contains(x, y));
    InputMouseMove(*form_, 0, x, y);
    EXPECT_TRUE(Shown("PItemInf"));
    EXPECT_EQ(Get("ItemInf", 1).Caption.rfind("雷电术0级", 0), 0u) << Get("ItemInf", 1).Caption;
    InputMouseDown(*form_, vk::kLeftButton, 0, x, y);
    InputMouseUp(*form_, vk::kLeftButton, 0, x, y);
    EXPECT_TRUE(Shown("Psplyn"));
    EXPECT_EQ(Get("Lsplynm").Caption, LearnQuestion(11));
}

TEST_F(SkillsPageTest, YesLearnsTheSkillTheQuestionNamesWhenItStillCan) {
    Hero.M[11] = "??0";
    Hero.M[12] = "??0";
    // One point is just enough for skill 11 at level 0.
    Hero.SpPoint = 1;
    SkillMouseDown(11, vk::kLeftButton);
    EXPECT_TRUE(Shown("Psplyn"));
    SkillMouseDown(12, vk::kLeftButton);  // cannot be learned: the question stays
    EXPECT_EQ(Get("Lsplynm").Caption, "学习『雷电术』这个技能吗");
    EXPECT_EQ(Get("Lsplynm").ToolTipText, "11");

    Hero.SpPoint = 0;  // spent in between
    // The answer checks every condition afresh, since points, body and level may change while the
    // question is open.
    LearnClick();
    EXPECT_EQ(Hero.M[11], "??0");
    Hero.SpPoint = 1;
    BodyLook = 102;  // transformed in between
    LearnClick();
    EXPECT_EQ(Hero.M[11], "??0");
    BodyLook = 1;
    Hero.M[11] = "??3";  // raised in between
    LearnClick();
    EXPECT_EQ(Hero.M[11], "??3");
    Hero.M[11] = "??0";
    // With all conditions restored the same question still works, so the refusals before it did
    // not forget the skill.
    LearnClick();
    EXPECT_EQ(Hero.M[11], "??1");
    EXPECT_EQ(Hero.SpPoint, 0);

    SkillMouseDown(12, vk::kLeftButton);
    ClickControl(Get("Lspln"));  // "否" only closes
    EXPECT_FALSE(Shown("Psplyn"));
}

TEST_F(SkillsPageTest, ANewLevelHasItsEffects) {
    Hero.SpPoint = 40;
    Hero.Acc = 5;
    // Setting the number directly skips the question, since only the effects matter here.
    LearnSkillNo = 1;
    LearnClick();
    EXPECT_EQ(Hero.Acc, 6);

    Hero.M[1] = "??2";
    // Skill 6 starts at level 0 from the fixture, so three passes reach level 3 and each must
    // shorten the recovery time.
    for (int32_t expected : {6000, 5000, 3500}) {
        LearnSkillNo = 6;
        LearnClick();
        EXPECT_EQ(RecoverTime, expected);
    }

    Hero.M[8] = "??2";
    LearnSkillNo = 9;
    LearnClick();  // no spirit out: none is called
    EXPECT_EQ(Spirit.Level, 0);
    Spirit.Level = 1;
    // With a spirit out, the second learning lifts it to the skill's new level 2 together with the
    // skill text.
    LearnClick();
    EXPECT_EQ(Spirit.Level, 2);
    EXPECT_EQ(Hero.M[9], "??2");
}

TEST_F(SkillsPageTest, RightClicksOpenTheChooserForActiveSkillsOnly) {
    Hero.M[1] = "??0";
    SkillMouseDown(1, vk::kRightButton);  // unlearned: nothing
    EXPECT_TRUE(Messages().empty());
    Hero.M[1] = "??1";
    SkillMouseDown(1, vk::kRightButton);
    EXPECT_EQ(Messages(), std::vector<std::string>{"被动技能，无须快捷键！"});
    EXPECT_FALSE(Shown("Pf"));

    // Key F5 at level 2, so the chooser must open with the fifth picture pressed.
    Hero.M[7] = "F52";
    SkillMouseDown(7, vk::kRightButton);
    EXPECT_TRUE(Shown("Pf"));
    EXPECT_EQ(SelMgcNo, 7);
    EXPECT_EQ(HotKeyPixel(5), FilePixel(5, 2));  // its present key is shown pressed
    EXPECT_EQ(HotKeyPixel(4), FilePixel(4, 1));

    Hero.M[11] = "F91";  // a stored key outside F1..F8 is no key
    SkillMouseDown(11, vk::kRightButton);
    EXPECT_EQ(SelMgcNo, 11);
    // Also shows that F5, left pressed by the previous chooser, is released when another skill is
    // chosen.
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(HotKeyPixel(k), FilePixel(k, 1)) << k;
}

TEST_F(SkillsPageTest, BindingAKeyTakesItFromTheSkillThatHadIt) {
    Hero.M[7] = "F32";
    Hero.M[11] = "??1";
    Get("Pf").Visible = true;
    SelMgcNo = 11;
    const Rect r = Get("F", 3).FormRect();
    // Real mouse input is split in two because pressing only changes the picture; the key is bound
    // on release.
    InputMouseDown(*form_, vk::kLeftButton, 0, r.x + 5, r.y + 5);
    EXPECT_EQ(HotKeyPixel(3), FilePixel(3, 2));
    InputMouseUp(*form_, vk::kLeftButton, 0, r.x + 5, r.y + 5);
    // The former owner loses the key but keeps its level 2, so no two skills share F3.
    EXPECT_EQ(Hero.M[7], "??2");
    EXPECT_EQ(Hero.M[11], "F31");
    EXPECT_FALSE(Shown("Pf"));
    EXPECT_EQ(HotKeyPixel(3), FilePixel(3, 1));
    EXPECT_EQ(Get("Lsp", 11).Caption, "F3");
    EXPECT_EQ(Get("Lsp", 7).Caption, "??");

    Hero.M[12] = "F99";  // a level digit stays one digit
    SelMgcNo = 12;
    BindHotKey(8);
    EXPECT_EQ(Hero.M[12], "F89");
}

TEST_F(SkillsPageTest, WhileTransformedClicksDoNothingButPointingDescribes) {
    BodyLook = 105;
    Hero.M[11] = "??1";
    // Enough points to learn, so being transformed is the one thing that stops the left click.
    Hero.SpPoint = 9;
    SkillMouseDown(11, vk::kLeftButton);
    SkillMouseDown(11, vk::kRightButton);
    EXPECT_FALSE(Shown("Psplyn"));
    EXPECT_FALSE(Shown("Pf"));
    SelMgcNo = 11;
    BindHotKey(2);
    EXPECT_EQ(Hero.M[11], "??1");
    PointAtSkill(11);
    EXPECT_TRUE(Shown("PItemInf"));
}

TEST_F(SkillsPageTest, LearnedLevelsAndKeysAreSaved) {
    const std::filesystem::path file = root_ / "Save" / "张三.kzs";
    WriteNewSaveFile(file, "张三", "法师");
    ClearPathCache();
    Hero.ID = "张三";
    HeroSaveFile = file;
    Hero.SpPoint = 1;
    Hero.M[11] = "??0";
    // Learning has to come first, because a right click on an unlearned skill opens no chooser.
    ClickControl(Get("McI", 11));
    ClickControl(Get("Lsply"));
    // Hidden beforehand, so that the assertion after the right click proves the click opened it.
    Get("Pf").Visible = false;
    const Rect icon = Get("McI", 11).FormRect();
    InputMouseDown(*form_, vk::kRightButton, 0, icon.x + 5, icon.y + 5);
    InputMouseUp(*form_, vk::kRightButton, 0, icon.x + 5, icon.y + 5);
    ASSERT_TRUE(Shown("Pf"));
    const Rect key = Get("F", 1).FormRect();
    InputMouseDown(*form_, vk::kLeftButton, 0, key.x + 5, key.y + 5);
    InputMouseUp(*form_, vk::kLeftButton, 0, key.x + 5, key.y + 5);
    EXPECT_EQ(Hero.M[11], "F11");
    SaveGame();
    // Read back from disk, so the check does not depend on the hero still in memory.
    const SavedHero saved = LoadSaveFile(file, "张三");
    EXPECT_EQ(saved.hero.M[11], "F11");
    EXPECT_EQ(saved.hero.SpPoint, 0);
    // The bound key then selects the skill, which closes the path from icon to key press.
    Key(vk::kF1);
    EXPECT_EQ(Hero.NowMc, 11);
}

}  // namespace
}  // namespace kz::test

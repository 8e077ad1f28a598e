// The help page that the launcher's "游戏帮助" button opens.
#include "mkdata/writers/help.h"

#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// One row of the key table: the key and what it does.
struct KeyRow {
    const char* key;
    const char* action;
};

constexpr KeyRow kKeys[] = {
    {"鼠标左键（按住）", "向鼠标所指方向行走或奔跑；指着身边的怪物时攻击它；点击 NPC 与其对话"},
    {"Shift + 鼠标左键", "原地转身并攻击所指方向，不移动"},
    {"鼠标右键", "向所指目标施放当前技能"},
    {"W A S D", "向上、左、下、右奔跑（两键同按可斜向奔跑）"},
    {"R", "自动行动：如同一直按住鼠标左键，直到下一次松开鼠标按键"},
    {"1 ～ 6", "使用腰带第 1 ～ 6 格中的物品（包裹中有同名物品时先用包裹中的）"},
    {"F1 ～ F8", "选择绑定在该键上的技能；震气斩为开关，召唤技能召唤或收回精灵"},
    {"I", "打开包裹"},
    {"U", "打开人物属性"},
    {"O", "打开或关闭技能页"},
    {"P", "打开系统菜单（存档、设置、退出）"},
    {"F9", "截图，保存在游戏目录的 Pic 文件夹中"},
    {"F12", "退出游戏（会先询问；退出不会自动存档）"},
    {"ESC", "隐藏游戏窗口并暂停游戏（不是退出）"},
    {"~（ESC 下面的键）", "恢复被隐藏的游戏窗口并继续游戏"},
    {"Home", "显示或隐藏命令框（先点击游戏画面上方的边框启用它），在命令框中按回车执行"},
};

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>KZVelden 游戏帮助</title>
<style>
body { font-family: "WenQuanYi Micro Hei", "Microsoft YaHei", sans-serif; margin: 2em;
       background: #fbf6ee; color: #302010; line-height: 1.6; }
h1, h2 { color: #8e4a1c; }
table { border-collapse: collapse; }
td, th { border: 1px solid #c9a57a; padding: 0.3em 0.8em; text-align: left; }
th { background: #da8e43; color: #fff; }
</style>
</head>
<body>
<h1>KZVelden 游戏帮助</h1>

<h2>这是什么游戏</h2>
<p>这是一个单人动作角色扮演游戏。你创建一名英雄，在由许多地图组成的世界中冒险：
与怪物实时战斗，学习本职业的技能，拾取随机属性的装备，在商店买卖，把物品和金币存进钱庄，
在铁匠铺强化武器，并跟随 NPC 的剧情一路前进。通关后会开启下一个难度，共有三个难度。</p>

<h2>启动游戏</h2>
<p>在启动器中选择画面模式，然后点击“开始游戏”。启动器会记住你的选择。</p>
<ul>
<li><b>KELM模式</b>：画面效果较好，带有颜色和透明效果。</li>
<li><b>SORVO模式</b>：兼容性最好，几乎在所有机器上都能运行。</li>
</ul>

<h2>职业</h2>
<ul>
<li><b>战士</b>：攻击力强、体力多、物理防御高，能携带较多物品，可学会强化近战的技能，适合新手。</li>
<li><b>道士</b>：能力介于战士和法师之间，可加快自身恢复、加强防御，还能召唤精灵并学会自动攻击和群体攻击的技能。</li>
<li><b>法师</b>：魔法攻击力强、魔法值多、魔法防御高，可学会远程攻击法术，但体力少、能携带的物品不多，适合熟练的玩家。</li>
</ul>
<p>每个职业有自己的技能树。升级获得的属性点和技能点在属性页和技能页中分配，
技能可以绑定到 F1 ～ F8 键上。</p>

<h2>操作</h2>
<table>
<tr><th>按键</th><th>作用</th></tr>
)";

constexpr const char* kTail = R"(</table>

<h2>存档</h2>
<p>每名英雄有自己的存档，保存在游戏目录的 Save 文件夹中。游戏会在升级、完成剧情、
使用武器油、强化武器、通关时以及在系统菜单中选择存档时自动保存；直接退出不会保存。</p>

<h2>交易</h2>
<p>两名玩家可以在两台电脑上交换装备：在标题画面选择一名已有的英雄，一方建立交易，
另一方加入。交易完成后物品会直接写入英雄的存档。</p>
</body>
</html>
)";

}  // namespace

std::string HelpPageHtml() {
    std::string html = kHead;
    for (const KeyRow& row : kKeys) {
        html += "<tr><td>";
        html += row.key;
        html += "</td><td>";
        html += row.action;
        html += "</td></tr>\n";
    }
    html += kTail;
    return html;
}

bool WriteHelpPage(const std::filesystem::path& game_folder) {
    std::filesystem::path folder = game_folder / "Help";
    return MakeFolders(folder) && WriteFileAtomic(folder / "help.htm", HelpPageHtml());
}

}  // namespace kz

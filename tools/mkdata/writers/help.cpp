// The help page that the launcher's "游戏帮助" button opens.
#include "mkdata/writers/help.h"

#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// One row of the key table: the key and what it does.
struct KeyRow {
    // Both texts go into the page unescaped, so a `<` or `&` meant to be read must be written as
    // an HTML entity.
    const char* key;
    const char* action;
};

// The rows appear on the page in this order. Several keys are also named in the prose of kHead (I,
// U, O, F1 to F8 and 1 to 6), so a changed key has to be changed in both places. The F12 row and
// the save section of kTail both say that quitting does not save, and should stay in step as well.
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

// Everything up to the first key row. It ends inside the open table, just after the heading row,
// so it makes a whole page only together with the rows and kTail. The text begins right after the
// opening bracket, which keeps the document type at the very start of the file. Levels, rewards
// and place names are typed in by hand and do not follow the game's data.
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

<h2>如何通关</h2>
<p>镇安村祖坟里的镇墓玉石被妖怪偷走了。找回玉石、交给村里的守墓老人，就能看到结局。一路上的地方一处比一处危险，
在一个地方练到下面写的等级再往前走，会轻松很多。</p>
<ol>
<li><b>镇安村</b>：先和村长说话，他会送你三瓶金创药；再去村东北祖坟旁找<b>守墓老人</b>，接下寻找玉石的任务。
道士和法师先在技能页（O 键）用第一个技能点学会<b>雷电术</b>，再把它放到 F1 上。</li>
<li><b>镇安树林</b>：从村子东门出去。大路南边的草地上只有稻草人和野鸡，最适合新手，练到 <b>3 级</b>回村找村长领赏：
金币、一把木剑和一块铁矿石，拿去铁匠那里就能锻造一次（在背包里拿起木剑，再按“武器升级”）。
再过小溪南头的木桥去树林东边打梅花鹿和毒蜘蛛（被毒了就吃解毒药），练到 <b>5 级</b>左右，
去药店买药、去武器店买兵器和衣服。</li>
<li><b>骷髅洞</b>：在树林大路的东头。练到 <b>7 级</b>左右。骷髅王守在洞角的石室里，从岩壁的裂缝可以传送进去。</li>
<li><b>齐扬城</b>和<b>齐扬荒野</b>：从镇安村南门出去就是齐扬城，城里的药剂师卖更好的药。出城东门是荒野，练到 <b>9 级</b>左右。</li>
<li><b>金魔洞</b>：在荒野大路的东头。金魔在洞东边的石室里，大约 <b>10 级</b>、带够药再去打他。</li>
<li><b>小渔村</b>和<b>新月岛</b>：打败金魔后，齐扬城的传送员能送你去小渔村，渔夫会开船带你去新月岛。
岛上练到 <b>12 级</b>左右，岛北的山洞就是牛魔洞。</li>
<li><b>牛魔王</b>：在牛魔洞北边的大厅里。打败他以后，捡起他掉下的<b>镇墓玉石</b>。</li>
<li><b>回家</b>：用回城卷（药店有卖）或者坐船、找传送员回镇安村，把玉石交给守墓老人，选“功德圆满”，结局就开始了。</li>
</ol>
<p>结局之后游戏会结束。再次进入游戏时，选择英雄后就可以选择新开启的<b>困难难度</b>（在困难难度通关后还会开启
<b>噩梦难度</b>）。英雄的等级、装备和金钱都会保留，故事从头再来，怪物也会更强。</p>
<h3>小提示</h3>
<ul>
<li>在背包（I 键）里右键点击物品就能使用；把药放到下面的腰带上，按数字键 1 ～ 6 就能喝。</li>
<li>在客栈选择“在这里落脚”，回城卷就会把你送回那里。</li>
<li>升级得到的属性点在属性页（U 键）上加，技能点在技能页（O 键）上学。</li>
<li>打不过就先回城补药，死了可以选择回到城镇复活。</li>
</ul>

<h2>操作</h2>
<table>
<tr><th>按键</th><th>作用</th></tr>
)";

// Has to begin by closing the table that kHead leaves open.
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

// Joins kHead, one table row of two cells for each entry of kKeys, and kTail. The bytes go out as
// they stand in the literals, which must therefore be UTF-8 to match the character set the page
// declares.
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
    // The folder must exist before the file is written, and a folder that is already there counts
    // as made.
    return MakeFolders(folder) && WriteFileAtomic(folder / "help.htm", HelpPageHtml());
}

}  // namespace kz

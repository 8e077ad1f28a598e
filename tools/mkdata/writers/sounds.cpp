/*
 * Fills the Sound folder with short generated waves, first the stems listed here, then four
 * numbered files for each monster stem. One counter runs through both loops and sets the pitch or
 * the noise seed, so reordering the stems changes the sounds. After a failed write nothing more is
 * written and the result is false.
 */
#include "mkdata/writers/sounds.h"

#include "mkdata/writers/monsters.h"
#include "mkdata/writers/wav.h"

namespace kz {

std::vector<std::string> SampleSoundStems() {
    return {"HP恢复",   "下毒",   "会心一击", "传送", "剑击",   "升级",  "升级失败",
            "升级成功", "变身",   "地狱火焰", "寒风", "徒手",   "怒石",  "按键1",
            "按键2",    "挥空",   "斩空",     "旋风", "武器",   "死亡",  "水地",
            "沼地",     "炼尸咒", "砖地",     "精灵", "精神盾", "草地",  "药水",
            "衣服",     "被攻击", "走",       "选取", "钱",     "雷电2", "项链"};
}

bool WriteSounds(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "Sound";
    bool ok = true;
    int n = 0;
    for (const std::string& stem : SampleSoundStems()) {
        // Short tones of different pitches; the steps on the ground are noise.
        const bool step = stem.ends_with("地") || stem == "走";
        ok = ok && (step ? WriteNoiseWav(folder / (stem + ".wav"), 90, static_cast<uint32_t>(n + 1))
                         : WriteToneWav(folder / (stem + ".wav"), 300.0 + 40.0 * n, 160));
        ++n;
    }
    for (const std::string& stem : SampleMonsterSounds()) {
        for (int k = 1; k <= 4; ++k) {
            // The counter stands at 35 after the first loop, so the first monster's files sound at
            // 245, 305, 365 and 425 Hz.
            ok = ok && WriteToneWav(folder / (stem + "-" + std::to_string(k) + ".wav"),
                                    150.0 + 60.0 * k + n, 140);
        }
        ++n;
    }
    return ok;
}

}  // namespace kz

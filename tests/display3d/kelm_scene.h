// The composer scene's single pictures as the Kelm build's textures, for the Kelm frame's
// tests and benchmark (the sprite device must be open).
#pragma once

#include <utility>

#include "display/frame_painter.h"
#include "display/status_display.h"
#include "display3d/kelm_textures.h"
#include "platform/sprite/device.h"

namespace kz::scene {

inline void PutKelmSinglePictures() {
    const std::pair<SinglePicture, const Surface*> singles[] = {
        {SinglePicture::HudFrame, &HudFrame},
        {SinglePicture::ExpGauge, &ExpGauge},
        {SinglePicture::HpBar, &HpBar},
        {SinglePicture::MpBar, &MpBar},
        {SinglePicture::MonHpFrame, &MonHpFrame},
        {SinglePicture::MonHpFill, &MonHpFill},
        {SinglePicture::TargetBar, &TargetBar},
        {SinglePicture::SetIcon, &SetIcon},
        {SinglePicture::SpiritGlow, &SpiritGlowPic},
    };
    for (const auto& [which, picture] : singles) {
        KelmSingle(which) = std::move(*MakeTexture(*picture, TexturePool::Default));
    }
}

}  // namespace kz::scene

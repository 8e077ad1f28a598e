// The Kelm build's pictures: textures from loose files and pack records with opaque black
// transparent, the fall-back when a texture cannot be made (a second pool, then a purge of
// the monster textures, then the message and the end), image surfaces filled by scaling,
// the Kelm loaders of the shared caches and the single pictures of its status display.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "display/frame_painter.h"
#include "display/picture_pack.h"
#include "platform/draw2d/surface.h"
#include "platform/sprite/device.h"

namespace kz {

// Monster textures made since the last main-map load or purge; more than this many allow a
// purge when a texture cannot be made.
constexpr int32_t kMonTexturesBeforePurge = 300;
extern int32_t MonTexCount;

// What made a picture the game cannot go on without fail: a file of it missing, its bytes
// unreadable or no picture (a broken pack index included), or no texture for it (texture
// memory).
enum class PictureFailure { Missing, Unreadable, TextureMemory };

// The messages of such a failure: a headline, then "游戏进度已保存！" when the hero was
// saved, then the rest; the file and the reason follow after an empty line.
inline constexpr const char* kTextureFailHead = "游戏纹理创建错误！纹理空间不足！";
inline constexpr const char* kTextureFailBody =
    "\r\n\r\n您的机器可能不适合使用KELM模式！或您的系统设置有问题！"
    "\r\n仔细阅读本游戏的帮助文档可能会帮助您解决该问题。";
inline constexpr const char* kPictureMissingHead = "游戏图片文件缺失，需要退出！";
inline constexpr const char* kPictureMissingBody = "\r\n请检查游戏文件夹是否完整。";
inline constexpr const char* kPictureUnreadableHead = "游戏图片文件无法读取，需要退出！";
inline constexpr const char* kPictureUnreadableBody =
    "\r\n图片文件可能已经损坏，请检查游戏文件夹。";
inline constexpr const char* kProgressSavedText = "游戏进度已保存！";
// The message of a failure of `kind`, `what` (the file and the reason) after it.
std::string PictureFailureText(PictureFailure kind, bool saved, std::string_view what);

// Every way to a failure below ends alike: the hero is saved while a game is loaded, the
// message says what failed and names the file, and the program ends with the fatal status.

// A loose picture file (BMP or TGA, read by content) as a texture of its own size in the
// default pool. A file that is missing or no picture, or a texture refused, ends the
// program.
void LoadTextureFile(Texture& texture, const std::filesystem::path& file);

// Picture n of a pack as a texture: the record made into a texture in the default pool,
// else LoadPackTextureRetry.
void LoadPackTexture(Texture& texture, const PackFiles& pack, int32_t n);
// The second try, in the managed pool. When that fails too: with more than 300 monster
// textures made, they are dropped (MonFrames emptied, MonTexCount 0) and LoadPackTexture
// runs again; else the end. A missing file, a number beyond the index and a record that is
// no picture take the same road.
void LoadPackTextureRetry(Texture& texture, const PackFiles& pack, int32_t n);

// Picture n of a pack scaled into `surface` at the surface's own size, without colour key.
// A record that cannot be read ends the program.
void LoadPackIntoSurface(Surface& surface, const PackFiles& pack, int32_t n);
// The same from a loose picture file.
void LoadFileIntoSurface(Surface& surface, const std::filesystem::path& file);

// The Kelm build's loaders into every cache: textures, but 48 by 32 image surfaces for the
// floor tiles; monster frames from the program folder, TGA death frames, map-effect and most
// skill sprites.
void UseKelmLoaders();

// The single pictures of the Kelm status display and the spirit's glow (textures; there is
// no target bar frame).
Texture& KelmSingle(SinglePicture which);
// Loads them: the game pack's status pictures, date\Mgc\Tz.tga and date\Mgc\Sp.bmp.
void LoadKelmSinglePictures();
void ReleaseKelmSinglePictures();

}  // namespace kz

/*
 * Holds the one table as a function-local static, built with its defaults at the first call,
 * whichever function makes it.
 */
#include "mainwindow/window_variant.h"

#include <utility>

namespace kz {
namespace {

WindowVariant& Table() {
    static WindowVariant variant;
    return variant;
}

}  // namespace

const WindowVariant& CurrentWindowVariant() {
    return Table();
}

void SetWindowVariant(WindowVariant variant) {
    Table() = std::move(variant);
}

}  // namespace kz

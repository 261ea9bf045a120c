#pragma once
#include <QSize>

// Which frame of an icon holding several sizes the preview shows: the smallest one that
// fills the label, else the largest, so the preview is not blocky.
class ProIconChoice
{
public:
    // True when a frame of size frame beats the pick so far (best; invalid when none yet)
    // for a label of size want.
    [[nodiscard]] static bool betterFrame(const QSize &frame, const QSize &best, const QSize &want);
};

// The frame of a multi-size icon that the preview shows.
#include "proiconchoice.h"

bool ProIconChoice::betterFrame(const QSize &frame, const QSize &best, const QSize &want)
{
    if (!best.isValid())
        return true;
    const bool fills = frame.width() >= want.width() && frame.height() >= want.height();
    const bool bestFills = best.width() >= want.width() && best.height() >= want.height();
    return (fills && (!bestFills || frame.width() < best.width())) ||
           (!fills && !bestFills && frame.width() > best.width());
}

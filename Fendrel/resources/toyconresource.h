#pragma once

// Registers the embedded icon converter (":/file/resource/ToYcon"). Only the code that starts
// the converter links it; registering again is harmless.
void initToyconResource();

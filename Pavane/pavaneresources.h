#pragma once

// Registers the installer's compiled-in images (the library is static).
void initPavaneResources();

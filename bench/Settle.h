#pragma once

// Delivers everything pending, as the event loop would before the next input:
// posted events, the list's delayed layout and the paint of what is dirty.
void Settle();

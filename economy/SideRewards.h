#pragma once
// The statics of the side rewards and promotions, back to a fresh start (a new game session, a test).
void resetSideRewardStatics();

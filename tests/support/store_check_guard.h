#pragma once
// The screen tests' watch over the store after every recompute: what the
// store's check (FnStoreInconsistencies) finds there fails the test it ran
// in, naming each finding. Installed by the screen tests' main for the test
// files it lists; the core tests install their own, for every test
// (tests/core/store_check_watch_test.cpp).
namespace tml::testing {

void WatchStoreAfterRecompute();

}  // namespace tml::testing

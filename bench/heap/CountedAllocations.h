#pragma once
// The heap allocations a thread makes through operator new between start() and stop(): what a
// frame costs the allocator, for FrameBench and for the tests that a steady frame allocates
// nothing. The replaced operator new and delete live in CountedAllocations.cpp, which a program
// that counts links once (it replaces them for the whole program).
namespace counted_allocations {

void start();   // this thread's allocations count from now on
long stop();    // and no more: how many there were since start()

}  // namespace counted_allocations

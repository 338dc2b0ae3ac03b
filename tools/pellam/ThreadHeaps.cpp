// The program's C++ allocations on Windows, each thread from a heap of its own.
//
// The C runtime's malloc serialises every thread on one heap lock. A sweep
// runs one simulation per thread and allocates millions of small blocks an
// hour of play; on one shared heap its threads wait on each other (under
// Wine, four jobs took longer than one). Each thread here allocates from a
// heap it creates at its first allocation; a block records its heap, so that
// a block freed by another thread goes back where it came from (each heap
// keeps its own lock for that). A thread's heap outlives the thread: blocks
// it handed out may still be in use. Only the program replaces the
// allocation functions; the library keeps the runtime's own.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// Room for the heap's handle before each block, keeping the heap's own
// alignment for what follows it.
constexpr std::size_t kHeader = 16;
static_assert(sizeof(HANDLE) <= kHeader);

HANDLE ThisThreadsHeap() {
  thread_local const HANDLE heap = HeapCreate(0, 0, 0);
  return heap != nullptr ? heap : GetProcessHeap();
}

void* Allocate(std::size_t size) {
  if (size > SIZE_MAX - kHeader) throw std::bad_alloc();
  const HANDLE heap = ThisThreadsHeap();
  void* const block = HeapAlloc(heap, 0, size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<HANDLE*>(block) = heap;
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* const block = static_cast<char*>(pointer) - kHeader;
  HeapFree(*static_cast<HANDLE*>(block), 0, block);
}

}  // namespace

// The other forms of the standard library (nothrow, sized) call these.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

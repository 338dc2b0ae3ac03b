#pragma once
// Stands for the engine: behind the door.

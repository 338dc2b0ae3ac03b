#pragma once
// Stands for the door.

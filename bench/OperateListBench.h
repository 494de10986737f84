#pragma once

// The business list at the target office (--only operatelist): "刷新" over the whole five
// years until its first screen is painted, beside the same statement run raw.
void operateListBench(int runs);

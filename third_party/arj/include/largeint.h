/* The two helpers of the old Windows SDK's largeint.h that ntstream.c uses. */
#ifndef ARJ_COMPAT_LARGEINT_H
#define ARJ_COMPAT_LARGEINT_H
#include <windows.h>
static __inline LARGE_INTEGER ConvertUlongToLargeInteger(ULONG v)
{
 LARGE_INTEGER r;
 r.QuadPart=(LONGLONG)v;
 return r;
}
static __inline LARGE_INTEGER LargeIntegerSubtract(LARGE_INTEGER a, LARGE_INTEGER b)
{
 LARGE_INTEGER r;
 r.QuadPart=a.QuadPart-b.QuadPart;
 return r;
}
#endif

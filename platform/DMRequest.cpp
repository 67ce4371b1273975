/*
 * Creates autoreleased download requests; whoever keeps one must retain it.
 */
#include "platform/DMRequest.h"

DMRequest* DMRequest::create() {
    auto* request = new DMRequest();
    request->autorelease();
    return request;
}

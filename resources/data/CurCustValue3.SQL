SELECT SUM(OperateItems.RMB) Total
FROM "Operates.DB" Operates, "OperateItems.DB" OperateItems
WHERE (Operates.CustNo = :TmpCustNO)
  AND (OperateItems.OperateNo = Operates.OperateNO)
  AND (OperateItems.InOrOut = :TmpInorOut)

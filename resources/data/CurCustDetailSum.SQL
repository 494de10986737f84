SELECT SUM(OperateItems.RMB) Total
FROM "Operates.DB" Operates, "OperateItems.DB" OperateItems
WHERE (Operates.CustNo = :tmpCustNO)
  AND (OperateItems.OperateNo = Operates.OperateNO)
  AND (OperateItems.InOrOut = :tmpInOrOut)
